#include <gtest/gtest.h>

#include "platform/analytics/CollectorAddress.h"

TEST(CollectorAddress, TakesOnlyHttpAndHttpsAddressesAndNeverRepeatsARefusedOne) {
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8089/", true},
        {"https://127.0.0.1/v1/batch", true},
        {"HTTPS://LocalHost/", true},
        {"", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"gopher://user:secret@127.0.0.1/", false},
        {"127.0.0.1:8089", false},
        {"http://", false},
        {"http:///path", false},
        {"http://127.0.0.1/a b", false},
        {"http://127.0.0.1/\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CollectorAddress address = CollectorAddress::FromText(c.text);
        EXPECT_EQ(address.url, c.taken ? c.text : "");
        // Not configured is no problem; a refused address gets a reason, which never repeats it.
        EXPECT_EQ(address.problem.empty(), c.taken || c.text.empty());
        if (!c.text.empty()) {
            EXPECT_EQ(address.problem.find(c.text), std::string::npos);
        }
    }
}
