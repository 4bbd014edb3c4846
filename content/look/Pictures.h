#pragma once
// The flat pictures of the panel and the HUD, painted on the CPU: made once a run, RGBA with straight
// alpha (see Look.h for how shared assets are kept).
#include <glm/glm.hpp>
#include <memory>

#include "game/util/EnumController.h"

class Sprite;

// A product's picture on a chooser button: a flat, outlined icon of the kind in the colour, on a
// transparent square. The panel shows it 190 canvas units wide: 95 pixels in the 540-wide window,
// 190 on a 1080-wide phone, where 160 texels are still close to one a pixel.
std::shared_ptr<Sprite> ChooserPicture(ProductType kind, LevelOrderColorType color);
inline constexpr int CHOOSER_PICTURE_PIXELS = 160;
// A group tab's picture: a rounded card with the kind's icon; the locked look is greyed out.
std::shared_ptr<Sprite> TabPicture(ProductType kind, bool locked);
// A padlock, for locked tabs.
std::shared_ptr<Sprite> LockIcon();
// A white arrow going round clockwise, for the restart button.
std::shared_ptr<Sprite> RestartIcon();
// A white loudspeaker, with sound waves when `on`, struck out when not: the sound switch.
std::shared_ptr<Sprite> SpeakerIcon(bool on);
// A white gear wheel, for the settings button.
std::shared_ptr<Sprite> GearIcon();
// White rounded rectangles (tint them through the image's colour) with a darker lower lip. The
// picture is made for a rectangle of `canvasSize` canvas units so that its corners stay round when
// stretched over it; sizes are rounded to whole canvas units for the cache.
std::shared_ptr<Sprite> PanelBackground(glm::vec2 canvasSize);
std::shared_ptr<Sprite> ButtonBackground(glm::vec2 canvasSize);
// A thick white circle, for the countdown ring (a radial fill draws part of it).
std::shared_ptr<Sprite> CountdownRing();
// A delivery truck driving to the right, for the middle of the countdown ring: the ring reads as the
// time until the box is picked up.
std::shared_ptr<Sprite> DeliveryTruckIcon();
// A soft white dot fading to transparent, for particles and glows.
std::shared_ptr<Sprite> GlowDot();
// A four-pointed white sparkle, for the pick burst.
std::shared_ptr<Sprite> SparkSprite();
// A small white paper rectangle, for confetti.
std::shared_ptr<Sprite> ConfettiSprite();
// A gold coin with a "$", for the money counter.
std::shared_ptr<Sprite> MoneyIcon();

// The tutorial hand's picture (BuildHandModel), and the rectangle it covers in the hand's local space
// (world units).
std::shared_ptr<Sprite> HandPicture();
inline constexpr glm::vec2 HAND_PICTURE_MIN{-0.14f, -1.04f};
inline constexpr glm::vec2 HAND_PICTURE_MAX{0.58f, 0.06f};
