// The file dialogs' filter text and path rules.
#include <gtest/gtest.h>

#include "platform/ui/FileFilter.h"

namespace kv {
namespace {

// Text splits at '|' into description and pattern pairs up to "||"; ';' separates several
// patterns; an empty text or a description without patterns yields no entries.
TEST(FileFilter, ParsesPairsUntilTheDoubleBar) {
    const auto e = FileFilter::Parse("wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].description, "wav files (*.wav)");
    EXPECT_EQ(e[0].patterns, (std::vector<std::string>{"*.wav"}));
    EXPECT_EQ(e[1].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_EQ(FileFilter::Parse("Both|*.a;*.b||")[0].patterns, (std::vector<std::string>{"*.a", "*.b"}));
    EXPECT_TRUE(FileFilter::Parse("").empty());
    EXPECT_TRUE(FileFilter::Parse("no pattern||").empty());
}

// A description lacking its patterns gets them appended in parentheses, space-separated:
// "Sounds|*.wav;*.raw" gives "Sounds (*.wav *.raw)"; one already naming them stays unchanged.
TEST(FileFilter, NameFiltersKeepDescriptionsThatAlreadyNameTheirPatterns) {
    EXPECT_EQ(FileFilter::NameFilters("Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"),
              (std::vector<std::string>{"Orvanel SDK Setup files (*.psf)", "All Files (*.*)"}));
    EXPECT_EQ(FileFilter::NameFilters("Sounds|*.wav;*.raw||"), (std::vector<std::string>{"Sounds (*.wav *.raw)"}));
}

TEST(FileFilter, DefaultExtensionAndTitles) {
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/tmp/take", ".wav", "/tmp/take.wav"},
        {"/tmp/take", "wav", "/tmp/take.wav"},
        {"/tmp/take.raw", ".wav", "/tmp/take.raw"},
        {"/tmp/take.", ".wav", "/tmp/take."},
        {"/tmp.d/take", ".psf", "/tmp.d/take.psf"},
        {"/tmp/take", "", "/tmp/take"},
        {"", ".wav", ""},
    };
    // The extension is added only when the file name has none: a dot in a directory does not
    // count, a trailing dot does, the leading dot of ext is optional, and an empty ext or path
    // changes nothing.
    for (const Case& c : cases) EXPECT_EQ(FileFilter::ApplyDefaultExtension(c.path, c.ext), c.expected) << c.path;
    // The title drops the directory, with either separator, and only the last extension, so
    // "a.b.psf" gives "a.b"; a name starting with a dot stays whole.
    EXPECT_EQ(FileFilter::FileTitle("/home/u/Setups/LastSetup.psf"), "LastSetup");
    EXPECT_EQ(FileFilter::FileTitle("C:\\data\\a.b.psf"), "a.b");
    EXPECT_EQ(FileFilter::FileTitle("/x/.hidden"), ".hidden");
    EXPECT_EQ(FileFilter::FileName("/x/y.wav"), "y.wav");
    EXPECT_EQ(FileFilter::FileExtension("/x/y.wav"), "wav");
}

}  // namespace
}  // namespace kv
