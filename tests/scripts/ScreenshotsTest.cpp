// The README's pictures, made by scripts/screenshots: each must show the moment its name says. The
// checks read the committed files, so a change of look that leaves a picture showing something else
// (a panel gone, a shadow lost, the bot a moment late) fails here until the pictures are made again
// and still show their phase. Places are fractions of the picture (x from the left, y from the top).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

// Loads each committed PNG into a flat array of RGB pixels and judges it by simple measures over
// rectangles: an average colour, or the share of pixels that pass a colour test. A table pairs
// each picture's name with its checks. One test runs the checks on their own picture. The other
// runs them on the picture of the row before and demands a failure, so the order of the table
// matters.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<glm::vec3> pixels;  // rows top to bottom, 0..255

    // A failed load leaves both sizes at zero, and the tests ask this before they run any check.
    bool Loaded() const { return width > 0 && height > 0; }
};

Picture Load(const std::string& name) {
    const std::string path = std::string(PACKLINE_SOURCE_DIR) + "/docs/" + name + ".png";
    Picture picture;
    int channels = 0;
    // The final 3 makes stb_image deliver three bytes per pixel whatever the file holds, which the
    // indexing below depends on. The file's own channel count goes to channels and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (data == nullptr) return {};
    // Widened before multiplying, so the product is not computed in int.
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    picture.pixels.resize(count);
    for (size_t i = 0; i < count; ++i) picture.pixels[i] = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2]};
    stbi_image_free(data);
    return picture;
}

// Both x bounds come first, then both y bounds. They must lie within 0 to 1, because PixelsIn does
// not clamp them.
struct Area {
    float x0, x1, y0, y1;
};

// Bounds are cut down to whole pixels and the upper one is left out: x from 0.25 to 0.75 of a
// picture 400 wide covers columns 100 to 299. This also keeps an upper bound of 1.0 inside the
// picture. An area thinner than a pixel may give an empty list.
std::vector<glm::vec3> PixelsIn(const Picture& picture, const Area& area) {
    std::vector<glm::vec3> inside;
    for (int y = static_cast<int>(area.y0 * picture.height); y < static_cast<int>(area.y1 * picture.height);
         ++y)
        for (int x = static_cast<int>(area.x0 * picture.width); x < static_cast<int>(area.x1 * picture.width);
             ++x)
            inside.push_back(picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                            static_cast<size_t>(x)]);
    return inside;
}

// An empty area gives black instead of a division by zero, so a check for something dark would
// pass on it.
glm::vec3 Mean(const Picture& picture, const Area& area) {
    const std::vector<glm::vec3> inside = PixelsIn(picture, area);
    glm::vec3 sum(0.0f);
    for (const glm::vec3& pixel : inside) sum += pixel;
    return inside.empty() ? sum : sum / static_cast<float>(inside.size());
}

// An empty area gives 0, which fails a check for "more than" but passes one for "less than".
float Share(const Picture& picture, const Area& area, const std::function<bool(const glm::vec3&)>& test) {
    const std::vector<glm::vec3> inside = PixelsIn(picture, area);
    int hits = 0;
    for (const glm::vec3& pixel : inside) hits += test(pixel) ? 1 : 0;
    return inside.empty() ? 0.0f : static_cast<float>(hits) / static_cast<float>(inside.size());
}

// The Rec. 709 weights, applied directly to the stored values. They add up to 1, so the result
// keeps the 0 to 255 scale and white gives 255.
float Luminance(const glm::vec3& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// The sum over three channels, so it runs from 0 to 765: (200, 180, 160) against (180, 170, 150)
// gives 20 + 10 + 10 = 40.
float Difference(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}
// Green must lead both other channels by more than 30, so (80, 180, 90) counts but the pale (200,
// 220, 200) does not.
bool Green(const glm::vec3& c) {
    return c.g > c.r + 30.0f && c.g > c.b + 30.0f;
}
bool Red(const glm::vec3& c) {
    return c.r > 170.0f && c.g < 100.0f && c.b < 100.0f;
}
// The spread between the strongest and weakest channel, whatever the hue. A grey has a spread of
// 0, while (200, 150, 100) has 100 and counts.
bool Vivid(const glm::vec3& c) {
    return glm::max(c.r, glm::max(c.g, c.b)) - glm::min(c.r, glm::min(c.g, c.b)) > 90.0f;
}

// The paper of the HUD's panels: the order list, the win and fail panels.
constexpr Area PANEL_MIDDLE{0.15f, 0.85f, 0.32f, 0.45f};
// The win and fail panels have their button in the same place, so its colour is what tells them
// apart here.
constexpr Area PANEL_BUTTON{0.34f, 0.66f, 0.50f, 0.55f};
// Bright and not bluish: (250, 245, 235) counts, while (230, 240, 255) is bright enough but has
// more blue than red.
bool Paper(const glm::vec3& c) {
    return Luminance(c) > 220.0f && c.r >= c.b;
}
// The top of the settings panel, round its title.
constexpr Area SETTINGS_TITLE{0.15f, 0.85f, 0.15f, 0.22f};

// The colour symbols' badges on the four choosers (level 2 with the symbols on): dark ink in the
// middle of each, its white face around it.
void ExpectChooserSymbols(const Picture& p) {
    constexpr float BADGE_Y = 0.649f;
    // The middles of the four badges from left to right. The trace names the one that failed.
    for (const float x : {0.219f, 0.450f, 0.681f, 0.911f}) {
        SCOPED_TRACE(x);
        // The patch is only 0.012 of the width by 0.006 of the height. Were it to hold no pixel,
        // its mean would be black and this check would pass, so the one for the white face is
        // needed as well.
        EXPECT_LT(Luminance(Mean(p, {x - 0.006f, x + 0.006f, BADGE_Y - 0.003f, BADGE_Y + 0.003f})), 100.0f)
            << "the symbol's ink";
        // Down and left of the middle, clear of every shape's corners and points.
        EXPECT_GT(Luminance(Mean(p, {x - 0.023f, x - 0.018f, BADGE_Y + 0.009f, BADGE_Y + 0.014f})), 220.0f)
            << "the badge's white face";
    }
}

struct Phase {
    const char* name;
    std::function<void(const Picture&)> check;
};

// Each row's checks must also fail on the picture of the row above it. "payout", for instance,
// wants under 1% green where "money" wants over 10%. A new or moved row needs a neighbour above
// that it can be told from, and the row below it must still differ from it. The name is also the
// file's name in docs, without the extension.
const Phase PHASES[] = {
    {"choosing",
     [](const Picture& p) {
         // A patch at the left serves as the reference for the table's colour, so the check does
         // not depend on a fixed one.
         const glm::vec3 table = Mean(p, {0.05f, 0.20f, 0.35f, 0.50f});
         EXPECT_GT(Difference(Mean(p, {0.05f, 0.95f, 0.62f, 0.97f}), table), 40.0f)
             << "the production panel covers the bottom, not the table";
         EXPECT_GT(Share(p, {0.20f, 0.80f, 0.10f, 0.30f}, Paper), 0.8f) << "the order list is open";
     }},
    {"packing",
     [](const Picture& p) {
         // The key light comes from the right: the box's shadow falls on the table at its left.
         const float shadow = Luminance(Mean(p, {0.21f, 0.23f, 0.40f, 0.48f}));
         // Taken at the same height as the shadow but further left. The comparison is relative: a
         // table of 200 needs a shadow below 160.
         const float table = Luminance(Mean(p, {0.03f, 0.08f, 0.40f, 0.48f}));
         EXPECT_LT(shadow, 0.8f * table) << "the shadow beside the box is darker than the table";
     }},
    {"sealing",
     [](const Picture& p) {
         const float tape = Luminance(Mean(p, {0.26f, 0.44f, 0.285f, 0.31f}));
         const float card = Luminance(Mean(p, {0.26f, 0.44f, 0.36f, 0.38f}));
         EXPECT_GT(tape, card + 20.0f) << "the tape is on part of the closed lid";
         // The same band as the tape, further right. Without this check a fully taped lid would
         // pass too.
         EXPECT_LT(Luminance(Mean(p, {0.56f, 0.70f, 0.285f, 0.31f})), tape - 20.0f)
             << "and only part: the rest of the lid is bare card";
     }},
    {"money",
     [](const Picture& p) {
         EXPECT_GT(Share(p, {0.20f, 0.80f, 0.55f, 0.72f}, Green), 0.1f) << "the bills lie on the table";
         EXPECT_GT(Share(p, {0.38f, 0.62f, 0.48f, 0.52f}, Green), 0.05f) << "the +$N over the pile";
     }},
    {"payout",
     [](const Picture& p) {
         EXPECT_GT(Share(p, {0.45f, 0.80f, 0.00f, 0.25f}, Green), 0.05f) << "bills fly up to the coin";
         // The same area where "money" looks for the pile.
         EXPECT_LT(Share(p, {0.20f, 0.80f, 0.55f, 0.72f}, Green), 0.01f) << "the pile has left the table";
     }},
    {"win",
     [](const Picture& p) {
         EXPECT_GT(Share(p, PANEL_MIDDLE, Paper), 0.7f) << "the win panel is open";
         EXPECT_GT(Share(p, PANEL_BUTTON, Green), 0.5f) << "with its green Next button";
         EXPECT_GT(Share(p, {0.15f, 0.85f, 0.32f, 0.58f}, Vivid), 0.02f) << "confetti inside the panel";
     }},
    {"wrong",
     [](const Picture& p) {
         EXPECT_GT(Share(p, {0.25f, 0.75f, 0.25f, 0.40f}, Red), 0.005f) << "a red cross in the box";
         // The fail panel covers this area in the next phase, where over 70% of it must be paper.
         EXPECT_LT(Share(p, PANEL_MIDDLE, Paper), 0.2f) << "before the fail panel opens";
     }},
    {"fail",
     [](const Picture& p) {
         EXPECT_GT(Share(p, PANEL_MIDDLE, Paper), 0.7f) << "the fail panel is open";
         const glm::vec3 button = Mean(p, PANEL_BUTTON);
         // Red must lead both other channels of the average by more than 60: (200, 130, 130)
         // passes, (200, 150, 130) does not.
         EXPECT_TRUE(button.r > button.g + 60.0f && button.r > button.b + 60.0f)
             << "with its red Retry button";
     }},
    {"colour-symbols",
     [](const Picture& p) {
         ExpectChooserSymbols(p);
         EXPECT_GT(Share(p, {0.05f, 0.95f, 0.60f, 0.70f}, Vivid), 0.04f) << "the choosers in their colours";
     }},
    {"colour-symbols-grey",
     [](const Picture& p) {
         ExpectChooserSymbols(p);
         // Over the whole picture, and exactly zero: a single vivid pixel fails it. This is what
         // separates the picture from "colour-symbols", which passes the same symbol checks.
         EXPECT_EQ(Share(p, {0.0f, 1.0f, 0.0f, 1.0f}, Vivid), 0.0f) << "the picture is grey";
     }},
    {"tabs-new",
     [](const Picture& p) {
         EXPECT_GT(Share(p, {0.59f, 0.67f, 0.78f, 0.795f}, Red), 0.3f) << "the NEW badge on the necklace tab";
         EXPECT_GT(Share(p, {0.58f, 0.78f, 0.74f, 0.765f},
                         [](const glm::vec3& c) { return Luminance(c) < 100.0f; }),
                   0.5f)
             << "the dark note over it saying how much money is missing";
     }},
    {"tabs-unlock",
     [](const Picture& p) {
         // Gold here means strong red and green with little blue, which keeps white and paper from
         // counting.
         EXPECT_GT(Share(p, {0.60f, 0.78f, 0.77f, 0.87f},
                         [](const glm::vec3& c) { return c.r > 200.0f && c.g > 160.0f && c.b < 130.0f; }),
                   0.01f)
             << "gold sparkles round the tab just bought";
         // The same area as the badge in "tabs-new", where over 30% must be red.
         EXPECT_LT(Share(p, {0.59f, 0.67f, 0.78f, 0.795f}, Red), 0.05f) << "which wears no badge any more";
     }},
    {"styled-box",
     [](const Picture& p) {
         EXPECT_GT(Share(p, {0.20f, 0.58f, 0.28f, 0.44f}, Red), 0.25f) << "the sealed box in red card";
         // The box's red has a low luminance, so the bright pixels in this area stand out as the
         // print.
         EXPECT_GT(
             Share(p, {0.20f, 0.58f, 0.27f, 0.36f}, [](const glm::vec3& c) { return Luminance(c) > 225.0f; }),
             0.03f)
             << "printed with white dots";
     }},
    {"styles",
     [](const Picture& p) {
         EXPECT_GT(Share(p, PANEL_MIDDLE, Paper), 0.7f) << "the win panel is open";
         EXPECT_GT(Share(p, {0.08f, 0.92f, 0.65f, 0.80f}, Paper), 0.5f) << "with the styles row under it";
         EXPECT_GT(Share(p, {0.08f, 0.92f, 0.675f, 0.725f}, Vivid), 0.1f) << "whose swatches are in colour";
     }},
    {"settings",
     [](const Picture& p) {
         EXPECT_GT(Share(p, SETTINGS_TITLE, Paper), 0.6f) << "the settings panel is open";
         EXPECT_GT(Share(p, {0.67f, 0.82f, 0.26f, 0.29f}, Green), 0.5f) << "with the sound switched on";
     }},
    {"settings-reset",
     [](const Picture& p) {
         EXPECT_GT(Share(p, {0.20f, 0.80f, 0.33f, 0.36f}, Paper), 0.7f) << "the question is asked";
         // Dimming brings the title's paper below the brightness that Paper asks for. The plain
         // settings picture needs over 60% in this area, so it cannot pass as this one.
         EXPECT_LT(Share(p, SETTINGS_TITLE, Paper), 0.2f) << "over the settings, dimmed";
         const glm::vec3 button = Mean(p, {0.20f, 0.45f, 0.555f, 0.60f});
         EXPECT_TRUE(button.r > button.g + 60.0f && button.r > button.b + 60.0f)
             << "with its red Reset button";
     }},
};

TEST(ReadmePictures, EachShowsItsPhase) {
    for (const Phase& phase : PHASES) {
        SCOPED_TRACE(phase.name);
        const Picture picture = Load(phase.name);
        // The first picture that fails to load ends the test, while a failed check lets the
        // remaining pictures be examined.
        ASSERT_TRUE(picture.Loaded()) << "docs/" << phase.name << ".png is missing or not a PNG";
        phase.check(picture);
    }
}

// The checks above tell the phases apart: each fails on the picture of a phase before it.
TEST(ReadmePictures, ChecksFailOnAnotherPhasesPicture) {
    // Starts at 1 because the first row has no picture before it.
    for (size_t i = 1; i < std::size(PHASES); ++i) {
        const Picture earlier = Load(PHASES[i - 1].name);
        ASSERT_TRUE(earlier.Loaded());
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // Failures raised here land in the array and not in the test's result, since they are
            // the wanted outcome. The reporter's block ends before the check below, so a failure
            // of that check is reported as usual.
            PHASES[i].check(earlier);
        }
        // One failed check is enough; the others may well pass, as neighbouring phases can share a
        // panel.
        EXPECT_GT(failures.size(), 0)
            << PHASES[i].name << "'s checks pass on " << PHASES[i - 1].name << ".png";
    }
}

}  // namespace
