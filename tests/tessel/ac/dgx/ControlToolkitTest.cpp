/*
 * Exercises dialog controls by performing simulated user actions on them and comparing the
 * resulting rows, selections and callbacks with expected values. The controls learn how to show a
 * value from the EntryFunctions specialisations below, which supply its text, image and column
 * text. Two globals link those static functions to the tests: one tells them what to answer, the
 * other records what they were asked. User actions address a control by the item number it got in
 * its dialog's constructor, counted from 1, while the host's state vectors are indexed from 0.
 */
#include <gtest/gtest.h>

#include "host/api/DGIcon.hpp"
#include "host/sim/WindowPicture.hpp"
#include "tessel/TextConversion.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/IconItemX.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/ListRefill.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"
#include "tessel/ac/dgx/ScrollBarControlX.hpp"
#include "tessel/ac/dgx/SingleSelListBoxX.hpp"
#include "tessel/ac/dgx/SingleSelListViewX.hpp"
#include "tessel/ac/dgx/TextEditX.hpp"
#include "tests/support/DialogFixture.hpp"

using host::sim::UserAction;
using namespace tessel::ac::dgx;

namespace {

// A record shown by reference, and an enumeration shown by value.
struct Swatch {
    std::u16string name;
    bool withImage = false;
};
using SwatchRef = std::shared_ptr<Swatch>;
// None has neither text nor image, so it stands for an entry that an unforced Append leaves out.
enum class Shade { None, Light, Dark };

// Whether the image function gives an empty reference an image.
bool imageForEmpty = false;
// Where the last enumeration image was asked for.
tessel::ac::dgx::EntryContext lastShadeContext;

// The number 7 serves as a marker: a row whose icon reports 7 got its image from here, while a row
// without an image reports 0.
class PredefinedIcon : public IIconOwner {
public:
    DG::Icon GetIcon() const override { return DG::Icon(7); }
};

}  // namespace

namespace tessel::ac::dgx {

// An explicit specialisation must be declared before the first use that would instantiate the
// template, so both stand above the dialogs that hold controls of these types.
template <>
struct EntryFunctions<SwatchRef> {
    static std::u16string Text(const SwatchRef& swatch) { return swatch ? swatch->name : u""; }
    static std::shared_ptr<IIconOwner> Image(const SwatchRef& swatch, const EntryContext&) {
        // An existing swatch decides for itself, while an empty reference has no field to ask and
        // follows the global.
        if (swatch ? swatch->withImage : imageForEmpty) return std::make_shared<PredefinedIcon>();
        return nullptr;
    }
    // Column 1 shows the first letter and the other columns the whole name, so "Beta" gives "B"
    // and "Beta". With an empty name, substr(0, 1) gives an empty text and does not throw.
    static std::u16string TabText(const SwatchRef& swatch, short tab) {
        if (!swatch) return u"";
        return tab == 1 ? swatch->name.substr(0, 1) : swatch->name;
    }
};

template <>
struct EntryFunctions<Shade> {
    static std::u16string Text(Shade shade) {
        return shade == Shade::Light ? u"Lys" : shade == Shade::Dark ? u"Mørk" : u"";
    }
    static std::shared_ptr<IIconOwner> Image(Shade, const EntryContext& context) {
        // Kept so that a test can read, after an Append, the item size that the control passed in.
        lastShadeContext = context;
        return nullptr;
    }
};

}  // namespace tessel::ac::dgx

namespace {

// The number given to each control here is the one used in the user actions and, less one, as the
// index into the panel's items.
class TestDialog : public DialogX<DG::ModalDialog> {
public:
    TestDialog()
        : DialogX(100, nullptr),
          ok(Panel(), 1, IconProvider()),
          swatchPopUp(Panel(), 2, IconProvider()),
          swatches(Panel(), 3, IconProvider()),
          glosses(Panel(), 4, IconProvider()),
          search(Panel(), 5, IconProvider()),
          bar(Panel(), 6, IconProvider()),
          label(Panel(), 7, IconProvider()),
          icon(Panel(), 8, IconProvider()) {
        // By now the controls are constructed and inits has its initial 0. A virtual call from
        // this constructor body runs TestDialog's own Init, so inits becomes 1.
        Init();
    }
    void Init() override { ++inits; }

    int inits = 0;
    ButtonX ok;
    PopUpX<SwatchRef> swatchPopUp;
    SingleSelListViewX<SwatchRef> swatches;
    SingleSelListBoxX<SwatchRef, 2> glosses;
    TextEditX search;
    ScrollBarControlX bar;
    LeftTextX label;
    IconItemX icon;
};

class ShadePalette : public DialogX<DG::Palette> {
public:
    ShadePalette() : DialogX(101, nullptr), shades(Panel(), 2, nullptr) { Init(); }
    void Init() override {}
    PopUpX<Shade> shades;
};

class ControlToolkitTest : public testing_support::DialogFixture {
protected:
    // Marked visible by hand, because most tests act on the dialog without running its modal loop.
    // The test that calls Invoke sets this back to false first.
    ControlToolkitTest() { dialog.Panel().State().visible = true; }
    // The global outlives the test, so a true left by one test would change which empty references
    // the next one appends.
    ~ControlToolkitTest() override { imageForEmpty = false; }

    static SwatchRef Make(const char16_t* name, bool withImage = false) {
        return std::make_shared<Swatch>(Swatch{name, withImage});
    }
    // Takes item and row counted from 1, as the user actions do: Row(3, 2) reads items[2].rows[1].
    // Nothing checks the range, so the row must exist before the call.
    const host::sim::RowState& Row(short item, short row) {
        return dialog.Panel().State().items[item - 1].rows[row - 1];
    }

    TestDialog dialog;
    // Shared pointers compare by address, so the comparisons with these three test for the same
    // object, not for an equal name.
    SwatchRef a = Make(u"Alfa"), b = Make(u"Beta"), c = Make(u"Gamma");
};

TEST_F(ControlToolkitTest, SeparatorsShiftTheRowsOfTheEntitiesBelowThem) {
    PopUpX<SwatchRef>& popUp = dialog.swatchPopUp;
    popUp.Append(a, false);
    popUp.AppendSeparator();
    popUp.Append(b, false);
    popUp.AppendSeparator();
    popUp.Append(c, false);
    // Separators are kept as row numbers among all rows: Alfa 1, separator 2, Beta 3, separator 4,
    // Gamma 5. Entities holds the three values alone.
    EXPECT_EQ(popUp.Separators(), (std::vector<short>{2, 4}));
    EXPECT_EQ(popUp.Entities().size(), 3u);

    std::vector<SwatchRef> changes;
    popUp.onChange = [&](const SwatchRef& value) { changes.push_back(value); };
    // Row 3 has one separator above it, so it stands for the second entity, Beta. Gamma, chosen by
    // its text, lies in row 5 below two separators.
    user.Perform(UserAction::ChooseRow(2, 3));
    user.Perform(UserAction::ChooseText(2, u"Gamma"));
    EXPECT_EQ(changes, (std::vector<SwatchRef>{b, c}));
    EXPECT_EQ(dialog.swatchPopUp.Control().GetSelectedItem(), 5);

    // The opposite direction: Beta is the second entity, and the separator above it moves it to
    // row 3.
    ASSERT_TRUE(popUp.Select(b));
    EXPECT_EQ(popUp.Control().GetSelectedItem(), 3);
    EXPECT_EQ(popUp.GetSelected(), b);

    // Clearing forgets the separators: the next entity is row 1 again.
    popUp.Clear();
    EXPECT_TRUE(popUp.Separators().empty());
    EXPECT_EQ(popUp.Control().GetItemCount(), 0);
    popUp.Append(c, false);
    popUp.Append(a, false);
    // A separator still remembered at row 2 would put this second entity in row 3 instead.
    ASSERT_TRUE(popUp.Select(a));
    EXPECT_EQ(popUp.Control().GetSelectedItem(), 2);
    EXPECT_EQ(popUp.GetSelected(), a);
}

TEST_F(ControlToolkitTest, SelectFindsReferencesByIdentityAndEnumerationsByValue) {
    dialog.swatches.Append(a, false);
    dialog.swatches.Append(b, false);
    EXPECT_FALSE(dialog.swatches.Select(Make(u"Beta")));  // equal, but another object
    // A failed Select leaves the list without a selection.
    EXPECT_EQ(dialog.swatches.Control().GetSelectedCount(), 0);
    EXPECT_TRUE(dialog.swatches.Select(b));
    EXPECT_EQ(dialog.swatches.Control().GetSelectedItem(), 2);

    ShadePalette palette;
    palette.shades.Append(Shade::Dark, false);
    palette.shades.Append(Shade::None, false);  // no text, no image: skipped
    palette.shades.Append(Shade::Light, false);
    EXPECT_EQ(palette.shades.Control().GetItemCount(), 2);
    EXPECT_TRUE(palette.shades.Select(Shade::Light));
    // The skipped None takes up no row, so Light, the third value given, is in row 2.
    EXPECT_EQ(palette.shades.Control().GetSelectedItem(), 2);
    EXPECT_EQ(palette.shades.GetSelected(), Shade::Light);
    EXPECT_FALSE(palette.shades.Select(Shade::None));
    // Images are made for the size of the item that shows them.
    EXPECT_EQ(lastShadeContext.itemWidth, 100);
    EXPECT_EQ(lastShadeContext.itemHeight, 23);
}

TEST_F(ControlToolkitTest, ARefillReplacesTheRowsWithDrawingSuspendedOnce) {
    dialog.swatchPopUp.Append(c, false);
    dialog.swatchPopUp.AppendSeparator();
    const DG::Impl::ItemState& state = dialog.Panel().State().items[1];
    // The appends above may have redrawn the item already, so the refill is measured against this
    // count.
    const int redraws = state.redraws;
    // The empty reference is neither forced nor given an image, so it is dropped and two rows
    // remain.
    Refill(dialog.swatchPopUp, std::vector<SwatchRef>{a, nullptr, b}, false);
    EXPECT_TRUE(host::sim::DialogManager::Instance().ToolTipsEnabled());
    EXPECT_EQ(dialog.swatchPopUp.Entities(), (std::vector<SwatchRef>{a, b}));
    EXPECT_TRUE(dialog.swatchPopUp.Separators().empty());
    ASSERT_EQ(state.rows.size(), 2u);
    EXPECT_EQ(state.rows[1].text, u"Beta");
    // Each suspension must be matched by a resumption, which brings this counter back to 0. The
    // single extra redraw shows that the rows were not drawn one by one.
    EXPECT_EQ(state.drawingSuspended, 0);
    EXPECT_EQ(state.redraws, redraws + 1);
}

TEST_F(ControlToolkitTest, AnEmptyReferenceIsAppendedOnlyWhenForced) {
    struct Case {
        bool force;
        bool image;
        bool appended;
        bool enabled;
    };
    // Either force or an image gets the empty reference appended, but only the image makes its row
    // enabled: force alone gives a disabled row.
    for (const Case& test : {Case{false, false, false, false}, Case{true, false, true, false},
                             Case{false, true, true, true}, Case{true, true, true, true}}) {
        // Must be set before the Append, which asks for the image.
        imageForEmpty = test.image;
        dialog.swatches.Clear();
        dialog.swatches.Append(nullptr, test.force);
        SCOPED_TRACE(std::to_string(test.force) + " " + std::to_string(test.image));
        ASSERT_EQ(dialog.swatches.Control().GetItemCount(), test.appended ? 1 : 0);
        EXPECT_EQ(dialog.swatches.Entities().size(), test.appended ? 1u : 0u);
        if (!test.appended) continue;
        EXPECT_EQ(Row(3, 1).enabled, test.enabled);
        EXPECT_EQ(Row(3, 1).icon.GetPredefinedNumber(), test.image ? 7 : 0);
    }
    // The last case left one row in the list, so this one becomes row 2.
    dialog.swatches.Append(Make(u"", true), false);  // no text, but an image
    EXPECT_EQ(Row(3, 2).icon.GetPredefinedNumber(), 7);
    EXPECT_TRUE(Row(3, 2).enabled);
}

TEST_F(ControlToolkitTest, SelectionOfListViewsAndPopUps) {
    EXPECT_TRUE(dialog.swatches.GetSelection().empty());
    // A list view with nothing selected gives an empty selection, whereas a pop-up without entries
    // still gives one value, the empty reference.
    EXPECT_EQ(dialog.swatchPopUp.GetSelection(), (std::vector<SwatchRef>{nullptr}));  // always one value
    dialog.swatches.Append(a, false);
    EXPECT_EQ(dialog.swatches.GetSelected(), nullptr);
    user.Perform(UserAction::ChooseRow(3, 1));
    EXPECT_EQ(dialog.swatches.GetSelection(), (std::vector<SwatchRef>{a}));
}

TEST_F(ControlToolkitTest, EventsReachTheirCallbacks) {
    std::vector<std::string> log;
    dialog.ok.onClick = [&] { log.push_back("ok"); };
    dialog.icon.onClick = [&] { log.push_back("icon"); };
    dialog.label.onClick = [&] { log.push_back("label"); };
    dialog.search.onChange = [&](const std::u16string& text) {
        log.push_back("search " + tessel::ToUtf8(text));
    };
    dialog.bar.SetMax(9);
    dialog.bar.onChange = [&](Int32 previous, Int32 value) {
        log.push_back("bar " + std::to_string(previous) + " " + std::to_string(value));
    };
    dialog.swatches.onWheelEntered = [&] { log.push_back("wheel start"); };
    dialog.swatches.onWheelTracked = [&](short x, short y) {
        log.push_back("wheel " + std::to_string(x) + " " + std::to_string(y));
    };
    dialog.swatches.onWheelExited = [&] { log.push_back("wheel end"); };
    dialog.glosses.Append(a, false);
    dialog.glosses.Append(b, false);
    dialog.glosses.onChange = [&](const SwatchRef& value) {
        log.push_back("gloss " + tessel::ToUtf8(value->name));
    };
    dialog.glosses.onClick = [&] { log.push_back("gloss click"); };

    // The order matters, since the log is compared as a whole. The wheel action yields a start,
    // one call per movement pair and an end, and clicking a row reports the change before the
    // click.
    for (const UserAction& action :
         {UserAction::Click(1), UserAction::Click(8), UserAction::Click(7), UserAction::Type(5, u"blå"),
          UserAction::Scroll(6, 4), UserAction::Wheel(3, {{0, 2}, {0, -1}}), UserAction::ClickRow(4, 2)})
        user.Perform(action);
    EXPECT_EQ(
        log, (std::vector<std::string>{"ok", "icon", "label", "search blå", "bar 1 4", "wheel start",
                                       "wheel 0 2", "wheel 0 -1", "wheel end", "gloss Beta", "gloss click"}));
    EXPECT_EQ(dialog.glosses.Control().GetTabItemText(2, 1).ToCStr(), "B");
    EXPECT_EQ(dialog.glosses.Control().GetTabItemText(2, 2).ToCStr(), "Beta");
}

// A list that appends only what it shows is asked for the rest before the host reads
// its rows: before a listing and a picture, and before the person picks a row by
// number or text, so that a row beyond those appended can be picked.
TEST_F(ControlToolkitTest, TheHostAsksForTheRowsKeptBackBeforeItReadsThem) {
    const std::vector<SwatchRef> kept{a, b, c};
    int asked = 0;
    dialog.swatches.Append(a, true);
    // Appending resumes at the number of entities already there, so with one of three shown it
    // adds the second and third, and a call on a complete list adds nothing but is still counted.
    dialog.swatches.onRowsNeeded = [&] {
        ++asked;
        for (std::size_t i = dialog.swatches.Entities().size(); i < kept.size(); ++i)
            dialog.swatches.Append(kept[i], true);
    };
    SwatchRef chosen;
    dialog.swatches.onChange = [&](const SwatchRef& value) { chosen = value; };

    EXPECT_EQ(host::sim::ViewWindow(dialog.Panel().GetId()).items[2].rows.size(), 3u);
    EXPECT_EQ(asked, 1);
    // Clearing and appending one entry brings back the partly filled list. The callback survives
    // Clear, so it is set only once.
    dialog.swatches.Clear();
    dialog.swatches.Append(a, true);
    user.Perform(UserAction::ChooseRow(3, 3));
    EXPECT_EQ(chosen, c);
    dialog.swatches.Clear();
    dialog.swatches.Append(a, true);
    user.Perform(UserAction::ChooseText(3, u"Beta"));
    EXPECT_EQ(chosen, b);
    dialog.swatches.Clear();
    dialog.swatches.Append(a, true);
    // Constructing the picture is enough to make the host ask for the remaining rows.
    host::sim::WindowPicture picture(dialog.Panel().GetId());
    EXPECT_EQ(dialog.swatches.Entities().size(), 3u);
    // A click on a button reads no rows.
    user.Perform(UserAction::Click(1));
    // One request each for the listing, the choice by row, the choice by text and the picture.
    EXPECT_EQ(asked, 4);
}

TEST_F(ControlToolkitTest, AClickTogglesTheCheckMarkInTheFirstColumnUnderTheMouse) {
    SingleSelListBoxX<SwatchRef, 2>& list = dialog.glosses;
    // Column 1 spans 0 to 20 and column 2 spans 20 to 70, so x = 10 and x = 30 fall inside one
    // column each and x = 20 on their common border.
    list.SetTabFieldProperties(1, 0, 20, DG::DefaultJustification, DG::EndTruncate, true, true);
    list.SetTabFieldProperties(2, 20, 70, DG::DefaultJustification, DG::EndTruncate, true, true);
    list.Append(a, false);
    const short dialogId = dialog.Panel().GetId();
    auto cell = [&](short tab) { return DGListGetTabItemIcon(dialogId, 4, 1, tab).GetPredefinedNumber(); };
    auto set = [&](short tab, Int32 number) { DGListSetTabItemIcon(dialogId, 4, 1, tab, DG::Icon(number)); };

    struct Case {
        Int32 shown;
        short x;
        Int32 first;
        Int32 second;
    };
    // Both unchecked icons turn into the checked one, and the checked one into the unchecked. Icon
    // 7 is no check mark and stays, and a click on the border changes neither column.
    for (const Case& test :
         {Case{DG::UncheckedIcon, 10, DG::CheckedIcon, DG::UncheckedIcon},
          Case{DG::DisabledUncheckedIcon, 10, DG::CheckedIcon, DG::UncheckedIcon},
          Case{DG::CheckedIcon, 10, DG::UncheckedIcon, DG::UncheckedIcon}, Case{7, 10, 7, DG::UncheckedIcon},
          Case{DG::UncheckedIcon, 20, DG::UncheckedIcon, DG::UncheckedIcon},  // on the border
          Case{DG::UncheckedIcon, 30, DG::UncheckedIcon, DG::CheckedIcon}}) {
        set(1, test.shown);
        set(2, DG::UncheckedIcon);
        user.Perform(UserAction::ClickRow(4, 1, test.x));
        EXPECT_EQ(cell(1), test.first) << test.shown << " at " << test.x;
        EXPECT_EQ(cell(2), test.second) << test.shown << " at " << test.x;
    }
}

TEST_F(ControlToolkitTest, ASecondInitialisationIsRefused) {
    try {
        dialog.ok.Initialize(dialog.Panel(), 1);
        // FAIL returns from the test function, so if no exception comes here the dialog's half
        // below does not run.
        FAIL() << "no exception";
    } catch (const tessel::TesselException& error) {
        // The whole text is compared, and the control's message is spelled differently from the
        // dialog's, so each must match its own source exactly.
        EXPECT_STREQ(error.what(), "Control already initalized!");
    }
    try {
        dialog.Create(100);
        FAIL() << "no exception";
    } catch (const tessel::TesselException& error) {
        EXPECT_STREQ(error.what(), "Control already initialized!");
    }
    // The refused Create neither ran Init again nor opened a second window.
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(host::sim::DialogManager::Instance().Windows().size(), 1u);
}

TEST_F(ControlToolkitTest, TheCloseRequestCallbackAnswersAndTheModalLoopEnds) {
    dialog.Panel().State().visible = false;
    dialog.ok.onClick = [&] { dialog.Panel().PostCloseRequest(DG::Accept); };
    int asked = 0;
    // Refuses the first request and accepts the second, so the dialog stays open after one click.
    dialog.onCloseRequest = [&] { return ++asked > 1; };
    // Queued ahead because Invoke returns only when the loop has ended. The first click brings
    // asked to 1 and is refused, the second brings it to 2 and closes with Accept, which Invoke
    // reports as true.
    user.Queue(UserAction::Click(1));
    user.Queue(UserAction::Click(1));
    EXPECT_TRUE(dialog.Panel().Invoke());
    EXPECT_EQ(asked, 2);

    dialog.onCloseRequest = nullptr;  // unset: accepted
    user.Queue(UserAction::Close());
    EXPECT_FALSE(dialog.Panel().Invoke());
}

TEST_F(ControlToolkitTest, DestroyingTheDialogDeletesItsItemsAndClosesIt) {
    auto other = std::make_unique<ShadePalette>();
    // Belongs to the palette's panel, so it is read only before the reset; the checks afterwards
    // go through the dialog manager. Index 1 is the pop-up, item 2.
    DG::Impl::PanelState& state = other->Panel().State();
    EXPECT_EQ(state.items[1].handles.size(), 1u);
    EXPECT_EQ(state.items[1].observers.size(), 1u);
    other.reset();
    EXPECT_EQ(host::sim::DialogManager::Instance().Windows().size(), 1u);  // only the fixture's dialog
    // 101 is the number ShadePalette passes to its base, so a null result means the manager no
    // longer knows the palette.
    EXPECT_EQ(host::sim::DialogManager::Instance().Find(101), nullptr);
}

}  // namespace
