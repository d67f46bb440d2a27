// The template and menu formats: what parses, what is refused with a line number.
#include <gtest/gtest.h>

#include "res/DialogTemplate.h"
#include "res/MenuResource.h"
#include "res/ResourceStore.h"

namespace kv::res {
namespace {

// Feeds one template through every statement kind and checks that each line lands in the right
// field. A full-line comment and a trailing # comment after the flags are both skipped, and the
// flag words set fields: tabstop sets tabStop, hidden clears visible, disabled clears enabled,
// group sets groupStart, image=185 sets imageId and center sets align.
TEST(DialogTemplateFormat, ParsesControlsInOrderWithFlagsItemsAndEscapes) {
    // Escapes are doubled by C++: the template text holds \" and \n, and the reader turns these
    // into a quote and a newline.
    const std::string text =
        "# comment line\n"
        "dialog 137\n"
        "caption \"Acoustic \\\"Echo\\\" Canceller\"\n"
        "size 600 400\n"
        "font \"Microsoft Sans Serif\" 12\n"
        "control 1083 button \"Exit\" 10 20 80 24 tabstop\n"
        "control 1040 defbutton \"\" 0 0 1 1 hidden   # Enter runs Load Setup\n"
        "control 1141 combo \"\" 5 6 70 90 group\n"
        "item \"Channel 1\"\n"
        "item \"Channel 2\"\n"
        "control 1059 icon \"\" 1 2 32 32 notify disabled image=185\n"
        "control 1080 text \"line\\none\" 1 2 3 4 center border\n"
        "control 1123 hline \"\" 8 16 64 2 hidden\n"
        "control 1160 vline \"\" 8 16 2 64\n"
        "control 1061 frame \"NR\" 8 16 64 40 notify\n";
    DialogTemplate d;
    const ParseResult r = ParseDialogTemplate(text, d);
    // ASSERT ends the test on failure, so the indexing into controls below never runs on a refused
    // text.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(d.id, 137);
    EXPECT_EQ(d.caption, "Acoustic \"Echo\" Canceller");
    EXPECT_EQ(d.width, 600);
    EXPECT_EQ(d.fontPixels, 12);
    // The two item lines join the combo rather than counting as controls, so the eight controls
    // run: button, defbutton, combo, icon, text, hline, vline, frame.
    ASSERT_EQ(d.controls.size(), 8u);
    EXPECT_EQ(d.controls[0].id, 1083);
    EXPECT_TRUE(d.controls[0].tabStop);
    EXPECT_EQ(d.controls[1].kind, ControlKind::DefPushButton);
    EXPECT_FALSE(d.controls[1].visible);
    EXPECT_EQ(d.controls[2].items, (std::vector<std::string>{"Channel 1", "Channel 2"}));
    EXPECT_TRUE(d.controls[2].groupStart);
    EXPECT_TRUE(d.controls[3].notify);
    EXPECT_FALSE(d.controls[3].enabled);
    EXPECT_EQ(d.controls[3].imageId, 185);
    EXPECT_EQ(d.controls[4].caption, "line\none");
    EXPECT_EQ(d.controls[4].align, TextAlign::Center);
    EXPECT_EQ(d.controls[5].kind, ControlKind::LineHorizontal);
    EXPECT_FALSE(d.controls[5].visible);
    EXPECT_EQ(d.controls[6].kind, ControlKind::LineVertical);
    EXPECT_EQ(d.controls[7].kind, ControlKind::EtchedFrame);
    EXPECT_EQ(d.controls[7].caption, "NR");
    EXPECT_TRUE(d.controls[7].notify);
    EXPECT_TRUE(IsEtched(d.controls[7].kind));
    EXPECT_FALSE(IsEtched(ControlKind::GroupBox));
    EXPECT_STREQ(ControlKindName(ControlKind::LineVertical), "vline");
    // Find returns the address of the stored control itself, and nullptr for an id that no control
    // has.
    EXPECT_EQ(d.Find(1141), &d.controls[2]);
    EXPECT_EQ(d.Find(9), nullptr);
}

TEST(DialogTemplateFormat, RefusesBadInputWithTheLine) {
    const std::string head = "dialog 5\nsize 10 10\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"size 10 10\n", "no dialog id"},
        {"dialog 5\n", "no size"},
        {head + "control 1 slider \"\" 0 0 1 1\n", "line 3: unknown control kind \"slider\""},
        {head + "control 1 text \"x 0 0 1 1\n", "line 3: unterminated string"},
        {head + "control 1 text \"\" 0 0 1\n", "line 3: control needs id, kind, caption, x, y, width, height"},
        {head + "control 1 text \"\" 0 0 -1 1\n", "line 3: control width and height cannot be negative"},
        {head + "control 1 text \"\" 0 0 a 1\n", "line 3: control geometry must be whole numbers"},
        {head + "control 1 text \"\" 0 0 1 1 shiny\n", "line 3: unknown flag \"shiny\""},
        {head + "item \"x\"\n", "line 3: item before any control"},
        {head + "control 1 button \"\" 0 0 1 1\nitem \"x\"\n", "line 4: items belong to combo and list controls"},
        {head + "control 70000 text \"\" 0 0 1 1\n", "line 3: control id must be 0 to 65535"},
        {head + "caption \"a\\q\"\n", "line 3: unknown escape \\q"},
        {head + "window 3\n", "line 3: unknown statement \"window\""},
        {head + "control 1008 text \"\" 0 0 1 1\ncontrol 7 text \"\" 0 0 1 1\ncontrol 1008 button \"\" 0 0 1 1\n",
         "line 5: control id 1008 is used twice"},
    };
    for (const Case& c : cases) {
        // A fresh template for each case, so nothing parsed in one case is left over for the next.
        DialogTemplate d;
        const ParseResult r = ParseDialogTemplate(c.text, d);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // Id 0 names no control: labels that code never touches may share it.
    DialogTemplate d;
    // Unlike the duplicate 1008 case above, two controls with id 0 are accepted.
    EXPECT_TRUE(ParseDialogTemplate(head + "control 0 text \"a\" 0 0 1 1\ncontrol 0 text \"b\" 0 9 1 1\n", d).ok);
    EXPECT_EQ(d.controls.size(), 2u);
}

// A picture file name is <id>.svg, optionally with .icon or .bitmap before .svg; any directories
// are ignored. A non-svg name, a non-numeric id or id 0 is refused, and on refusal the id and type
// outputs are not checked.
TEST(ResourceStore, APictureMayHaveAnIconAndABitmapFormOfItsOwn) {
    int id = 0;
    PictureType type = PictureType::Any;
    struct Name {
        const char* name;
        bool ok;
        int id;
        PictureType type;
    } names[] = {
        {"res/pictures/171.svg", true, 171, PictureType::Any},
        {"171.icon.svg", true, 171, PictureType::Icon},
        {"/x/171.bitmap.svg", true, 171, PictureType::Bitmap},
        {"171.png", false, 0, PictureType::Any},
        {"icon.svg", false, 0, PictureType::Any},
        {"0.svg", false, 0, PictureType::Any},
    };
    for (const Name& n : names) {
        EXPECT_EQ(ParsePictureFileName(n.name, id, type), n.ok) << n.name;
        if (!n.ok) continue;
        EXPECT_EQ(id, n.id) << n.name;
        EXPECT_EQ(type, n.type) << n.name;
    }
    auto& store = ResourceStore::Instance();
    ASSERT_TRUE(store.AddPicture(PictureType::Any, 61001, "<svg id='plain'/>"));
    ASSERT_TRUE(store.AddPicture(PictureType::Icon, 61001, "<svg id='icon'/>"));
    // A typed request gets its own form when one was added, else the Any form. Bitmap 61002 with
    // Icon asked gives nullptr, so this fallback never crosses from one typed form to another. An
    // untyped request gets the Bitmap form when that is the only one.
    EXPECT_EQ(*store.Picture(61001, PictureType::Icon), "<svg id='icon'/>");
    EXPECT_EQ(*store.Picture(61001, PictureType::Bitmap), "<svg id='plain'/>");
    EXPECT_EQ(*store.Picture(61001), "<svg id='plain'/>");
    ASSERT_TRUE(store.AddPicture(PictureType::Bitmap, 61002, "<svg id='bitmap'/>"));
    EXPECT_EQ(store.Picture(61002, PictureType::Icon), nullptr);
    EXPECT_EQ(*store.Picture(61002), "<svg id='bitmap'/>");
    // The loop button's bitmap and the file buttons' icon are both picture 171.
    EXPECT_NE(*store.Picture(171, PictureType::Icon), *store.Picture(171, PictureType::Bitmap));
}

// Leading spaces indent the nested lines. File holds an item, a separator and the More popup,
// whose single item carries both flags.
TEST(MenuTemplateFormat, ParsesNestedPopupsAndRefusesUnbalancedOnes) {
    MenuTemplate m;
    ParseResult r = ParseMenuTemplate(
        "menu 150\npopup \"File\"\n item 32600 \"Load Setup ...\"\n separator\n popup \"More\"\n  item 9 \"x\" checked grayed\n end\nend\n",
        m);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(m.popups.size(), 1u);
    const auto& file = m.popups[0];
    EXPECT_EQ(file.caption, "File");
    ASSERT_EQ(file.children.size(), 3u);
    EXPECT_EQ(file.children[0].commandId, 32600u);
    EXPECT_EQ(file.children[1].kind, MenuItemTemplate::Kind::Separator);
    EXPECT_TRUE(file.children[2].children[0].checked);
    EXPECT_TRUE(file.children[2].children[0].grayed);

    // A popup still open at the end of the text is named by its caption, with no line number.
    // Command ids run from 1, while control ids above may be 0.
    EXPECT_EQ(ParseMenuTemplate("menu 1\npopup \"File\"\n", m).error, "popup \"File\" has no end");
    EXPECT_EQ(ParseMenuTemplate("menu 1\nend\n", m).error, "line 2: end without popup");
    EXPECT_EQ(ParseMenuTemplate("menu 1\nseparator\n", m).error, "line 2: separator outside a popup");
    EXPECT_EQ(ParseMenuTemplate("menu 1\npopup \"F\"\nitem 0 \"x\"\nend\n", m).error, "line 3: command id must be 1 to 65535");
}

TEST(ResourceStore, EveryBuiltInResourceParsesAndTheProgramsPicturesAreThere) {
    auto& store = ResourceStore::Instance();
    // The pictures the dialogs load by id.
    const int pictures[] = {128, 136, 139, 143, 144, 145, 146, 147, 148, 156, 158, 162, 163, 164, 165, 166,
                            167, 168, 169, 170, 171, 172, 173, 174, 184, 185};
    for (int id : pictures) EXPECT_NE(store.Picture(id), nullptr) << "picture " << id;
    std::string error;
    // The id given to Add must equal the one in the text, so dialog 8 added as 7 is refused with
    // both ids named.
    EXPECT_FALSE(store.Add(ResourceKind::Dialog, 7, "dialog 8\nsize 1 1\n", &error));
    EXPECT_EQ(error, "dialog id 8 where 7 was expected");
    EXPECT_FALSE(store.AddFile(ResourceKind::Picture, "/nonexistent/12.svg", &error));
}

}  // namespace
}  // namespace kv::res
