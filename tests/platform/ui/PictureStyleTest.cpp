// Every picture the program carries in one palette and one stroke width, so the panels' dozens
// of pictures read as one drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kv::test {
namespace {

// Colours are compared as exact strings, so "#FFFFFF" or the short form "#fff" count as
// off-palette even where they name an allowed colour.
const std::set<std::string> kPalette = {"#263238", "#5b6068", "#8a8f96", "#c8ccd2", "#eef0f3",
                                        "#ffffff", "#2f6db5", "#dfe8f5", "#1e8449", "#e8f6ec",
                                        "#d35400", "#c0392b", "#f6e8e8"};

// An unopened file gives empty text, which StyleFaults reports as a missing view box.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What is wrong with one picture's text, one line per fault; empty when it is in style.
std::vector<std::string> StyleFaults(const std::string& svg) {
    std::vector<std::string> faults;
    if (svg.find("viewBox=\"0 0 32 32\"") == std::string::npos) faults.push_back("view box is not 0 0 32 32");
    if (svg.find("style=") != std::string::npos) faults.push_back("style attribute");
    static const std::regex tag("<[a-zA-Z][^>]*>");
    static const std::regex paint("\\b(fill|stroke)=\"([^\"]*)\"");
    static const std::regex width("stroke-width=\"([^\"]*)\"");
    static const std::regex hex("#[0-9a-fA-F]{3,8}\\b");
    // The tag pattern needs a letter after "<", so closing tags like "</svg>" are never examined.
    for (auto t = std::sregex_iterator(svg.begin(), svg.end(), tag); t != std::sregex_iterator(); ++t) {
        const std::string element = t->str();
        bool stroked = false;
        for (auto a = std::sregex_iterator(element.begin(), element.end(), paint); a != std::sregex_iterator(); ++a) {
            const std::string value = (*a)[2];
            // A "none" paint neither faults nor marks the element as stroked, so stroke="none"
            // needs no width.
            if (value == "none") continue;
            // Named colours such as "white" always fault, because the palette holds only hex
            // strings.
            if (kPalette.count(value) == 0) faults.push_back("colour " + value + " is not in the palette");
            if ((*a)[1] == "stroke") stroked = true;
        }
        std::smatch w;
        const bool hasWidth = std::regex_search(element, w, width);
        // The width must be exactly the text "2"; "2.0" and "1.5" both fault.
        if (hasWidth && w[1] != "2") faults.push_back("stroke width " + w[1].str());
        if (stroked && !hasWidth) faults.push_back("a stroke without its width: " + element);
    }
    // Colours hidden elsewhere (gradients, stop-color, …) count too.
    for (auto h = std::sregex_iterator(svg.begin(), svg.end(), hex); h != std::sregex_iterator(); ++h) {
        if (kPalette.count(h->str()) == 0) faults.push_back("colour " + h->str() + " is not in the palette");
    }
    return faults;
}

TEST(PictureStyle, TheCheckFindsEachKindOfDrift) {
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">";
    struct Case {
        std::string body;
        std::size_t faults;
    } cases[] = {
        {"<circle r=\"3\" fill=\"#263238\" stroke=\"#c0392b\" stroke-width=\"2\"/>", 0},
        {"<circle r=\"3\" fill=\"none\" stroke=\"none\"/>", 0},
        {"<circle r=\"3\" fill=\"#173a66\"/>", 2},  // attribute and text scan both see it
        {"<path d=\"M0 0\" stroke=\"#263238\" stroke-width=\"1.5\"/>", 1},
        {"<path d=\"M0 0\" stroke=\"#263238\"/>", 1},
        {"<path d=\"M0 0\" fill=\"white\"/>", 1},
        {"<rect style=\"fill:#263238\"/>", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(StyleFaults(head + c.body + "</svg>").size(), c.faults) << c.body;
    EXPECT_EQ(StyleFaults("<svg viewBox=\"0 0 16 16\"></svg>").size(), 1u);
}

TEST(PictureStyle, EveryPictureKeepsThePaletteAndTheStrokeWidth) {
    int seen = 0;
    // The scan is not recursive, and only .svg files are checked.
    for (const auto& entry : std::filesystem::directory_iterator(KV_PICTURES_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        ++seen;
        for (const std::string& fault : StyleFaults(ReadFile(entry.path()))) {
            // ADD_FAILURE lets the loop continue, so every fault in every file is listed in one
            // run.
            ADD_FAILURE() << entry.path().filename().string() << ": " << fault;
        }
    }
    // Without this, an empty or wrong directory would pass with no pictures checked.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace kv::test
