// The credits' licence text: the fonts' packaged copyright file made into paragraphs to read.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "gui/views/CreditsView.h"

namespace {

// Checks the licence formatter from two sides. The first test runs it on the fonts' licence file
// found among the built assets and looks for phrases that must be there or must be gone, so it
// also fails when the build has not copied that file. The second compares the whole output for
// small made-up texts, which pins down how single lines are joined, split or dropped.
TEST(CreditsLicence, PackagedCopyrightBecomesReflowedParagraphsWithoutPackagingFields) {
    const std::string* packaged = engine::Assets::LoadText(CreditsView::FONT_LICENCE);
    ASSERT_NE(packaged, nullptr) << "the build copies the fonts' licence to " << CreditsView::FONT_LICENCE;
    std::string text = CreditsView::FormatLicence(*packaged);

    // A search that may start at position 0 alone finds a prefix or nothing, so the text has to
    // begin with this title and a blank line.
    EXPECT_EQ(text.rfind("DejaVu fonts (https://dejavu-fonts.github.io/)\n\n", 0), 0u) << text;
    // Besides field names, these catch leftovers of the layout: a lone dot on its line, an
    // indented line, and the double space left when an indented line is joined without trimming.
    for (const char* gone :
         {"Format:", "Upstream-", "Files:", "License:", "Copyright: ", "debian", "GPL", "\n.\n", "\n ", "  "}) {
        EXPECT_EQ(text.find(gone), std::string::npos) << "\"" << gone << "\" left in:\n" << text;
    }
    // The holders stay one a line; the licence's sentences run on as one paragraph each.
    EXPECT_NE(text.find("Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.\nBitstream Vera is a trademark"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts "
                        "accompanying this license"),
              std::string::npos)
        << text;
    // The blank line has to survive the joining of lines: the condition is a paragraph of its own.
    EXPECT_NE(text.find("subject to the following conditions:\n\nThe above copyright"), std::string::npos) << text;
    EXPECT_NE(text.find("contact: fonts at gnome dot org."), std::string::npos) << text;
}

TEST(CreditsLicence, OnlyTheFontsParagraphsAreKeptAndOtherTextsStayAsTheyAre) {
    struct Case {
        const char* what;
        const char* packaged;
        const char* expected;
    } cases[] = {
        {"a licence of its own after the files",
         "Format: x\nUpstream-Name: Sans\n\nFiles: *\nCopyright: 2001 A\n 2002 B\nLicense: free\n"
         " One\n two.\n .\n Three.\n\nFiles: debian/* debian/rules\nCopyright: P\nLicense: GPL\n Packaging.\n",
         "Sans\n\n2001 A\n2002 B\n\nOne two.\n\nThree."},
        {"packaging files named among the fonts' stay", "Format: x\n\nFiles: debian/x fonts/*\nLicense: l\n Kept.\n",
         "Kept."},
        {"a plain licence", "Permission is granted.\n\nNo warranty.\n", "Permission is granted.\n\nNo warranty.\n"},
        {"a continuation before any field", " indented\nFormat: x\n", " indented\nFormat: x\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditsView::FormatLicence(c.packaged), c.expected) << c.what;
}

} // namespace
