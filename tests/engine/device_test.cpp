#include "engine/core/Log.h"
#include "engine/platform/Device.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <string>

using engine::LogCapture;
namespace Device = engine::Device;

namespace {

TEST(Device, Device_OpenURLRefusesAddressesItMustNotHandToTheSystem) {
    // Should a refusal ever slip through, no opener can be found to start anything.
    ScopedEnv env;
    env.Set("PATH", "/nonexistent");
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "/usr/bin/xterm",
        "--help",
        "",
        "httpx://example.com",
        "mailto",
        std::string("https://example.com/\n--new-window"),
        std::string("https://example.com/\r"),
        std::string("https://example.com/\x7f"),
        std::string("https://example.com/\0evil", 25),
        std::string("market://details?id=com.merrowby.game\t"),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(Device::OpenURL(url));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Refusing"), std::string::npos) << log.Lines()[0];
        // The line itself stays one line.
        for (const char c : log.Lines()[0])
            EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    }
}

struct LanguageCase {
    const char* locale;
    const char* expected;
};

TEST(Device, Device_SystemLanguageIsATwoLetterLowerCaseCode) {
    const LanguageCase cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"ru_RU.UTF-8", "ru"}, {"cs_CZ", "cs"}, {"uk_UA.UTF-8", "uk"},
        {"de_DE@euro", "de"},  {"C", "en"},           {"POSIX", "en"}, {"", "en"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.locale);
        ScopedEnv env;
        env.Set("LANGUAGE", std::nullopt);
        env.Set("LC_ALL", c.locale);
        env.Set("LC_MESSAGES", c.locale);
        env.Set("LANG", c.locale);
        EXPECT_EQ(Device::SystemLanguage(), c.expected);
    }
}

TEST(Device, Device_DescribesTheDesktop) {
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    EXPECT_EQ(Device::OperatingSystem().rfind("Linux ", 0), 0u) << Device::OperatingSystem();
    EXPECT_EQ(Device::ApiLevel(), 0);
    Device::SetKeepAwake(true);
    EXPECT_TRUE(Device::IsKeepAwake());
    Device::SetKeepAwake(false);
    EXPECT_FALSE(Device::IsKeepAwake());
}

} // namespace
