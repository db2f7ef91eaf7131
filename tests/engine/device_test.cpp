/*
 * Checks the desktop side of the Device functions on Linux: opening addresses, reading the system
 * language and plain facts about the machine. OpenURL is judged by its return value together with
 * the exact number of log lines, while PATH decides which opener it can find. Each pass of the
 * OpenURL loops makes a new LogCapture, so one case adds nothing to the count of the next.
 */
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "support/TestTemp.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::LogCapture;
namespace Device = engine::Device;

namespace {

TEST(Device, Device_OpenURLRefusesAddressesItMustNotHandToTheSystem) {
    // Should a refusal ever slip through, no opener can be found to start anything.
    ScopedEnv env;
    env.Set("PATH", "/nonexistent");
    // The last five entries start like good addresses and differ by a control character. The one
    // with \0 passes its length, 20 characters of address plus the zero byte plus 4, because a
    // plain literal would be cut at the zero.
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
        // An ASSERT, because the lines below index Lines()[0] and need it to exist.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Refusing"), std::string::npos) << log.Lines()[0];
        // The line itself stays one line.
        for (const char c : log.Lines()[0])
            EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    }
}

TEST(Device, Device_OpenURLSaysSoWhenTheSystemHasNoOpener) {
    // Openers made for the test: one that cannot run, one that accepts every address and does nothing.
    std::filesystem::path folder = TestTemp() / ("merrowby-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "broken");
    std::filesystem::create_directories(folder / "working");
    // Both kinds get the same script, so the permissions set below are the only difference between
    // them.
    for (const char* kind : {"broken", "working"})
        std::ofstream(folder / kind / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(folder / "working" / "xdg-open", std::filesystem::perms::owner_all);
    std::filesystem::permissions(folder / "broken" / "xdg-open", std::filesystem::perms::owner_read);

    struct Case {
        std::string path; // the PATH the game runs with
        bool opened;
    };
    // The last PATH puts a missing folder and an empty entry before the working one, so the search
    // must go on past both.
    const Case cases[] = {
        {"/nonexistent", false},
        {"", false},
        {(folder / "broken").string(), false},
        {"/nonexistent::" + (folder / "working").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedEnv env;
        env.Set("PATH", c.path);
        LogCapture log;
        EXPECT_EQ(Device::OpenURL("https://merrowby.example/terms"), c.opened);
        if (c.opened) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0], "Could not open the address 'https://merrowby.example/terms': the system has no "
                                      "program to open addresses with (xdg-open)");
        }
    }
    std::filesystem::remove_all(folder);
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
        // A LANGUAGE inherited from the shell could otherwise outrank the case. The other three
        // get the same value, so the order in which they are consulted does not matter.
        env.Set("LANGUAGE", std::nullopt);
        env.Set("LC_ALL", c.locale);
        env.Set("LC_MESSAGES", c.locale);
        env.Set("LANG", c.locale);
        EXPECT_EQ(Device::SystemLanguage(), c.expected);
    }
}

TEST(Device, Device_DescribesTheDesktop) {
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(Device::OperatingSystem().rfind("Linux ", 0), 0u) << Device::OperatingSystem();
    EXPECT_EQ(Device::ApiLevel(), 0);
    Device::SetKeepAwake(true);
    EXPECT_TRUE(Device::IsKeepAwake());
    Device::SetKeepAwake(false);
    EXPECT_FALSE(Device::IsKeepAwake());
}

} // namespace
