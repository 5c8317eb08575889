// The names the name field takes, the widest included, shown in every place a player's name is
// shown, with the game's real layouts, fonts and texts: the title's welcome plate, the rows of the
// players window, the add-player window's field (the name typed key by key, its caret after it,
// and shortened again) and the damaged-profile message. Each keeps the name's drawn (laid-out)
// width inside its room: a name that does not fit is scaled down to it, one that fits keeps the
// scale its layout gives it. The rooms are measured here from the plates and boxes the layouts
// place, with the rims of the plates' pictures as they are drawn. With ZEP_NAME_WIDTHS set, the
// drawn widths and rooms are also printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextFit.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "nonograms/ClueLayout.h"
#include "shell/AddPlayerWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/PlayersWindow.h"
#include "shell/SceneFactories.h"
#include "shell/SceneTitle.h"
#include "support/ShellWindowsRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// Design pixels kept clear between a name and a line of the plate beneath it (the layout audit's
// and the pixel tests' clearance).
constexpr float kLineClearance = 4.0f;

// The rims of the plates' pictures, in pixels of the picture (measured on the files):
// images/ui/panels/note.png, 480 wide: its gold rim stands at 12-15 and 464-467, the green inside
// it from 16 to 463.
constexpr float kNoteWidth = 480.0f, kNoteInnerLeft = 16.0f, kNoteInnerRight = 464.0f;
// images/ui/panels/plain.png, 440 wide, and dialog.png, 560 wide: the inner frame line stands at
// 31-32 and at the width less 33 and 32 (407-408, 527-528), the paper inside from 33 on.
constexpr float kPlainWidth = 440.0f, kDialogWidth = 560.0f, kFrameInner = 33.0f;

struct Span {
  float Left = 0.0f;
  float Right = 0.0f;
  float Width() const { return Right - Left; }
};

// Where a widget's box lies across the screen.
Span SpanOf(const CBaseWidget* widget) {
  const std::vector<Vector>& quad = widget->GetWorldQuad();
  Span span{quad[0].x, quad[0].x};
  for (const Vector& point : quad) {
    span.Left = std::min(span.Left, point.x);
    span.Right = std::max(span.Right, point.x);
  }
  return span;
}

// The part of a plate's box inside its picture's rims.
Span InnerRoom(const CBaseWidget* plate, float pictureWidth, float innerLeft, float innerRight) {
  const Span box = SpanOf(plate);
  const float unit = box.Width() / pictureWidth;
  return Span{box.Left + innerLeft * unit, box.Left + innerRight * unit};
}

struct NameCase {
  const char* What;
  std::wstring Name;
};

// Short; the widest capitals of each alphabet, twelve of them, as many as the field takes; a name
// exactly as wide as the welcome plate's room at the name's own scale (to the design pixel: one
// pixel more would not fit); one longer than the field takes, as a profile edited by hand may
// hold, wider than every room; and names of two words, with a hyphen and an apostrophe, with the
// letters of Latin-1 and Latin Extended-A, those a typeface lacks among them.
const NameCase kNames[] = {
    {"short", L"Mia"},
    {"wide Latin", L"WMWMWMWMWMWM"},
    {"wide Cyrillic", L"ЖШЖШЖШЖШЖШЖШ"},
    {"fits the plate exactly", L"WOLFGANGMOZA"},
    {"longer than the field", L"ЩЮЩЮЩЮЩЮЩЮЩЮЩЮЩЮЩЮЩЮЩЮЩЮЩЮ"},
    {"two words", L"María José"},
    {"Latin Extended-A", L"Łucja Ŭrąż"},
    {"hyphen and apostrophe", L"O'Neil-Brown"},
    {"wide Latin Extended-A", L"ŒŴŒŴŒŴŒŴŒŴŒŴ"},
    {"borrowed letters", L"ĲĳŉſĲĳŉſĲĳŉſ"},
};

class PlayerNamesFit : public zeptest::TitleScreenTest {
 protected:
  // The scales the layouts give the name's text.
  static constexpr float kPlateScale = 0.85f;  // title.xml, player_name
  static constexpr float kRowScale = 0.8f;     // players.xml, each row's name

  void Press(int key, wchar_t typed = 0) {
    App->Input.BeginKeyDown();
    if (typed != 0) App->Input.SetTypedChar(typed);
    Manager->GetRoot()->OnKeyDown(key);
  }

  int CheckRows(CPlayersWindow* players);

  static void Report(const char* place, const NameCase& name, float drawn, float room) {
    if (std::getenv("ZEP_NAME_WIDTHS") == nullptr) return;
    std::printf("  %-14s %-22s drawn %7.2f  room %7.2f\n", place, name.What, drawn, room);
  }
};

TEST_F(PlayerNamesFit, OneRuleScalesDownOnlyWhatDoesNotFit) {
  EXPECT_FLOAT_EQ(FitTextScale(100.0f, 280.0f, 0.85f), 0.85f) << "fits: the scale given";
  EXPECT_FLOAT_EQ(FitTextScale(330.0f, 280.5f, 0.85f), 0.85f) << "exactly as wide as the room: the scale given";
  EXPECT_FLOAT_EQ(FitTextScale(400.0f, 280.0f, 0.85f), 0.7f) << "wider: exactly the room";
  EXPECT_FLOAT_EQ(FitTextScale(400.0f, 0.0f, 0.85f), 0.85f) << "no room to fit";
  // The nonograms' column clues are fitted to their cell by the same rule.
  for (float width : {10.0f, 22.0f, 30.0f, 44.0f})
    for (float cell : {10.0f, 18.0f, 40.0f, 60.0f})
      for (float scale : {0.8f, 1.0f})
        EXPECT_FLOAT_EQ(clue_layout::ColumnLabelScale(width, cell, scale),
                        FitTextScale(width, cell - clue_layout::kColumnLabelRoom, scale));

  // A text with a fit width: scaled down to it, back to the scale given when it fits again, and a
  // new scale given is fitted the same way.
  auto* label = CreateWidget<CTextWidget>();
  Scene()->AddChild(label);
  label->SetFontAndText(FindFontByName("header"), L"Mia");
  label->SetScaleOne(kPlateScale);
  label->SetFitWidth(280.0f);
  EXPECT_FLOAT_EQ(label->GetScale().x, kPlateScale);
  label->SetText(L"ЖШЖШЖШЖШЖШЖШ");
  EXPECT_FLOAT_EQ(label->GetSize().x * label->GetScale().x, 280.0f);
  EXPECT_FLOAT_EQ(label->GetScale().y, label->GetScale().x);
  EXPECT_FLOAT_EQ(label->GetGivenScale().x, kPlateScale);
  label->SetScaleOne(0.5f);
  EXPECT_FLOAT_EQ(label->GetScale().x, 0.5f) << "a smaller scale given that fits";
  label->SetScaleOne(1.0f);
  EXPECT_FLOAT_EQ(label->GetSize().x * label->GetScale().x, 280.0f);
  label->SetText(L"Mia");
  EXPECT_FLOAT_EQ(label->GetScale().x, 1.0f);
  label->SetText(L"ЖШЖШЖШЖШЖШЖШ");
  label->SetFitWidth(0.0f);
  EXPECT_FLOAT_EQ(label->GetScale().x, 1.0f) << "no fit width: the scale given";
}

TEST_F(PlayerNamesFit, TheFontsThatShowNamesDrawEveryLetterTheFieldTakes) {
  const std::wstring letters = App->Localization.GetText("add_player_name_characters");
  ASSERT_FALSE(letters.empty());
  // header: the welcome plate; body: the players' rows, the field and the message.
  for (const char* name : {"header", "body"}) {
    const CFont* font = FindFontByName(name);
    ASSERT_NE(font, nullptr) << name;
    for (wchar_t c : letters)
      EXPECT_GE(font->FindGlyph(static_cast<int>(c)), 0) << name << " draws U+" << std::hex << static_cast<int>(c);
  }
}

TEST_F(PlayerNamesFit, TheWelcomePlateKeepsTheNameInsideItsRoom) {
  float start = 0.0f;
  for (const NameCase& name : kNames) {
    SCOPED_TRACE(name.What);
    ASSERT_TRUE(App->Players.AddPlayer(name.Name));
    CSceneTitle* title = OpenTitle();
    CTextWidget* label = title->GetPlayerNameLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->GetShownText(), name.Name);
    const CBaseWidget* plate = title->GetChildByName("player_plate", false);
    ASSERT_NE(plate, nullptr);
    // The room runs from where the name starts to the plate's inner rim less the margin the name
    // keeps from the rim on its left.
    const Span inner = InnerRoom(plate, kNoteWidth, kNoteInnerLeft, kNoteInnerRight);
    const Span drawn = SpanOf(label);
    const float room = inner.Right - (drawn.Left - inner.Left) - drawn.Left;
    Report("welcome plate", name, drawn.Width(), room);
    if (&name == &kNames[0]) start = drawn.Left;
    EXPECT_FLOAT_EQ(drawn.Left, start) << "every name starts where the layout puts it, however scaled";
    EXPECT_LE(drawn.Width(), room + 0.01f);
    EXPECT_LE(drawn.Right, inner.Right - kLineClearance) << "clear of the plate's rim";
    if (label->GetSize().x * kPlateScale <= room) {
      EXPECT_FLOAT_EQ(label->GetScale().x, kPlateScale) << "a name that fits keeps the layout's scale";
    } else {
      EXPECT_NEAR(drawn.Width(), room, 0.01f) << "a name that does not fit is scaled to fill the room";
    }
    if (name.Name == L"WOLFGANGMOZA") {
      EXPECT_GT((label->GetSize().x + 1.0f) * kPlateScale, room) << "one design pixel more would not fit";
    }
    EXPECT_FLOAT_EQ(label->GetScale().y, label->GetScale().x);
    App->Players.RemovePlayer(App->Players.CurrentIndex);
  }
}

TEST_F(PlayerNamesFit, ThePlayersRowsKeepTheNamesInsideTheirPlates) {
  OpenTitle();
  CPlayersWindow* players = GetPlayersWindow();
  Scene()->AddChild(players);
  players->Show();
  Run(0.5f);
  ASSERT_FLOAT_EQ(players->GetScale().x, 1.0f) << "opened";
  int rows = 0;
  // As many of the names at a time as the list has free slots for, beside the first player.
  for (size_t next = 0; next < std::size(kNames);) {
    while (App->Players.GetPlayersInUse() > 1) App->Players.RemovePlayer(App->Players.GetPlayersInUse() - 1);
    for (; next < std::size(kNames) && App->Players.GetPlayersInUse() < App->Players.SlotCount; ++next)
      ASSERT_TRUE(App->Players.AddPlayer(kNames[next].Name));
    players->RefreshList();
    rows += CheckRows(players);
  }
  EXPECT_EQ(rows, static_cast<int>(std::size(kNames)));
}

// The rows that show one of the names, each inside its plate; how many there were.
int PlayerNamesFit::CheckRows(CPlayersWindow* players) {
  int rows = 0;
  for (int slot = 0; slot < App->Players.SlotCount; ++slot) {
    const CBasePlayer* player = App->Players.GetPlayer(slot);
    const NameCase* name = nullptr;
    for (const NameCase& c : kNames)
      if (player->Created && c.Name == player->GetName()) name = &c;
    if (name == nullptr) continue;
    SCOPED_TRACE(name->What);
    ++rows;
    CBaseWidget* row = players->GetChildByTag(CPlayersWindow::kFirstRowTag + slot);
    auto* label = dynamic_cast<CTextWidget*>(row->GetChildByTag(CPlayersWindow::kRowNameTag, false));
    if (label == nullptr || label->GetShownText() != name->Name) {
      ADD_FAILURE() << "the row's name label shows the name";
      continue;
    }
    // The room: inside the plate's inner frame line, clear of it on both sides.
    const Span inner = InnerRoom(row->GetChildByName("plate", false), kPlainWidth, kFrameInner, kPlainWidth - kFrameInner);
    const Span room{inner.Left + kLineClearance, inner.Right - kLineClearance};
    const Span drawn = SpanOf(label);
    Report("players row", *name, drawn.Width(), room.Width());
    EXPECT_GE(drawn.Left, room.Left);
    EXPECT_LE(drawn.Right, room.Right);
    if (label->GetSize().x * kRowScale <= room.Width()) {
      EXPECT_FLOAT_EQ(label->GetScale().x, kRowScale) << "a name that fits keeps the layout's scale";
    } else {
      EXPECT_LT(label->GetScale().x, kRowScale);
    }
  }
  return rows;
}

TEST_F(PlayerNamesFit, TheNameFieldKeepsTheTypedNameAndItsCaretInsideItsBox) {
  CSceneTitle* title = OpenTitle();
  CAddPlayerWindow* add = GetAddPlayerWindow();
  title->AddChild(add);
  add->ShowAdd();
  Run(0.5f);
  ASSERT_FLOAT_EQ(add->GetScale().x, 1.0f) << "opened";
  CInputTextWidget* field = add->GetNameInput();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->IsFocused());
  const int taken = field->GetMaxSymbols();
  CTextWidget* text = field->GetTextWidget();
  CTextWidget* caret = field->GetCaretWidget();
  const Span box = SpanOf(field);
  const Span inset = SpanOf(add->GetChildByName("field", false));
  EXPECT_GE(box.Left, inset.Left) << "the field's box lies on its inset";
  EXPECT_LE(box.Right, inset.Right);

  auto expectInside = [&](const char* when) {
    SCOPED_TRACE(std::string(when) + " " + std::to_string(field->GetText().size()));
    const Span drawn = SpanOf(text);
    const Span mark = SpanOf(caret);
    EXPECT_GE(drawn.Left, box.Left);
    EXPECT_LE(drawn.Right, box.Right);
    EXPECT_TRUE(caret->IsVisible());
    EXPECT_GE(mark.Left, box.Left) << "the caret";
    EXPECT_LE(mark.Right, box.Right) << "the caret";
    if (field->GetCaretIndex() == static_cast<int>(field->GetText().size())) {
      EXPECT_NEAR(mark.Left, drawn.Right, 1.0f) << "the caret stands right after the name";
    }
  };
  for (const NameCase& name : kNames) {
    SCOPED_TRACE(name.What);
    // A name longer than the field takes is typed into a field that would take it.
    field->SetMaxSymbols(std::max(taken, static_cast<int>(name.Name.size())));
    for (int i = 0; i < 40; ++i) Press(CInputTextWidget::kBackspaceKey);
    ASSERT_EQ(field->GetText(), L"");
    for (wchar_t c : name.Name) {
      Press(c == L' ' ? CInputTextWidget::kSpaceKey : 'A', c);
      expectInside("typed");
    }
    ASSERT_EQ(field->GetText(), name.Name);
    Report("name field", name, SpanOf(text).Width() + 2.0f * SpanOf(caret).Width(), box.Width());
    if (static_cast<int>(name.Name.size()) <= taken) {
      EXPECT_FLOAT_EQ(text->GetScale().x, 1.0f) << "a name the field takes fits at the field's own scale";
    } else {
      EXPECT_LT(text->GetScale().x, 1.0f) << "scaled down as it grew past the room";
    }
    // The caret walked to the start and back, then the name shortened: it grows back.
    for (size_t k = 0; k < name.Name.size(); ++k) Press(CInputTextWidget::kLeftKey);
    expectInside("caret at the start");
    for (size_t k = 0; k < name.Name.size(); ++k) Press(CInputTextWidget::kRightKey);
    for (size_t k = name.Name.size(); k > 3; --k) {
      Press(CInputTextWidget::kBackspaceKey);
      expectInside("shortened");
    }
    EXPECT_FLOAT_EQ(text->GetScale().x, 1.0f) << "three letters at the field's own scale";
  }
  field->SetMaxSymbols(taken);
}

TEST_F(PlayerNamesFit, TheDamagedProfileMessageKeepsTheNameInsideTheDialog) {
  for (const char* locale : {"en", "ru"}) {
    App->Environment.Locale = locale;
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    for (const NameCase& name : kNames) {
      SCOPED_TRACE(std::string(locale) + " " + name.What);
      ASSERT_TRUE(App->Players.AddPlayer(name.Name));
      const int slot = App->Players.CurrentIndex;
      { std::ofstream(App->Players.GetPlayerPath(slot) + ".size", std::ios::binary) << "\x01\x00\x00\x00"; }
      StartPlayers();
      ASSERT_TRUE(App->Players.GetPlayer(slot)->Corrupted);
      OpenTitle();
      Run(0.5f);
      CConfirmWindow* dialog = GetConfirmWindow();
      ASSERT_TRUE(dialog->IsShown());
      ASSERT_FLOAT_EQ(dialog->GetScale().x, 1.0f) << "opened";
      CTextWidget* text = dialog->GetLabel(CConfirmWindow::kTextLabel);
      ASSERT_NE(text->GetShownText().find(name.Name), std::wstring::npos);
      // The room: the message's width about the panel's middle, inside its inner frame line.
      const Span inner = InnerRoom(dialog->GetChildByName("panel", false), kDialogWidth, kFrameInner, kDialogWidth - kFrameInner);
      const float middle = (inner.Left + inner.Right) * 0.5f;
      const Span room{middle - text->GetMaxWidth() * 0.5f, middle + text->GetMaxWidth() * 0.5f};
      EXPECT_GE(room.Left, inner.Left + kLineClearance);
      EXPECT_LE(room.Right, inner.Right - kLineClearance);
      const Span drawn = SpanOf(text);
      Report("message", name, drawn.Width(), room.Width());
      EXPECT_GE(drawn.Left, room.Left - 0.01f);
      EXPECT_LE(drawn.Right, room.Right + 0.01f);
      if (name.Name.size() <= 12) {
        EXPECT_FLOAT_EQ(text->GetScale().x, 1.0f) << "the message wraps, the name on a line of its own if need be";
      } else {
        EXPECT_LT(text->GetScale().x, 1.0f) << "a name wider than a line: the message scaled down";
      }
      dialog->Hide();
      Run(0.5f);
      App->Players.RemovePlayer(slot);
    }
  }
}

}  // namespace
