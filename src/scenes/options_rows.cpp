/*
 * Builds the whole options screen in code and leaves it closed. One function makes a full-screen
 * canvas root with the tabs, pages, rows, reset question and status line, and on a separate object
 * the OptionsScreen component that the buttons call. Buttons carry an action name and, for tabs
 * and rows, an index. The component's tabs, pages and values lists are filled in the same order as
 * those indexes, so the order of the loops is part of the contract. Pages must exist before rows
 * are placed, and the rows must be counted before the reset line goes under them.
 */
#include "scenes/options_rows.hpp"

#include <string>

#include "scenes/content.hpp"

namespace heliops {

using namespace content;

namespace {

const Color kBackdrop{0, 0, 0, 0.72f};
// The menus' skin; the shown tab's key is tinted by the screen.
const Color kKey = kUndyed;
const Color kConfirm{1, 0.55f, 0.5f, 1};  // the reset question's plate, reddened
// Keys 40 high in rows 42 apart leave a gap of 2 between neighbours in a column.
const ButtonLook kSmall{.size = {56, 40}, .color = kKey, .fontSize = 22, .skin = kSkinButton};
const ButtonLook kTab{.size = {200, 52}, .color = kKey, .fontSize = 24, .skin = kSkinButton};

constexpr Vec2 kPanelSize{1200, 680};
constexpr float kRowHeight = 42;
// A page holds two columns, so at most 18 rows: the row number wraps every nine but the column
// does not go past the second, and a nineteenth row would land on the tenth.
constexpr int kRowsAColumn = 9;

}  // namespace

// The component sits on its own object, not under the canvas root, so hiding the root does not
// switch off the component that has to open it again. The returned pointer belongs to that object
// in the engine.
OptionsScreen* AddOptionsScreen(hx::Engine& e) {
  auto* options = e.CreateObject("Options")->AddComponent<OptionsScreen>();
  options->click = hx::MakeClip("click", 0.2f);
  options->tabColor = kKey;

  GameObject* root = AddUi(e, nullptr, "OptionsScreen", kStretch, {}, {});
  auto* canvas = root->AddComponent<hx::Canvas>();
  // Every size and offset below is in these units; the 1200 x 680 panel leaves 40 at each side and
  // 20 above and below.
  canvas->referenceResolution = {1280, 720};
  canvas->sortingOrder = kOptionsSortingOrder;
  AddPanel(e, root, {.name = "Backdrop", .anchor = kStretch, .color = kBackdrop});
  GameObject* panel =
      AddPanel(e, root, {.name = "OptionsPanel", .size = kPanelSize, .color = kUndyed, .skin = kSkinPanel});
  AddLabel(e, panel,
           {.name = "Title",
            .anchor = kTop,
            .offset = {0, -40},
            .size = {600, 60},
            .text = "OPTIONS",
            .fontSize = 40,
            .color = kHeadingColor,
            .skin = kSkinHeading});
  // The tabs are 200 wide and 220 apart, starting at -440: tab 0 is at -440, tab 2 at 0, tab 4 at
  // 440. That centres five tabs, so a different number of pages needs another starting offset.
  for (int p = 0; p < kOptionPageCount; ++p) {
    const std::string name(kOptionPages[p]);
    hx::Button* tab = AddButton(e, panel, options,
                                {.name = "ShowPage " + name,
                                 .anchor = kTop,
                                 .offset = {-440.0f + 220.0f * static_cast<float>(p), -105},
                                 .caption = name,
                                 .action = "ShowPage",
                                 .arg = p},
                                kTab);
    options->tabs.push_back(tab->gameObject().GetComponent<hx::Image>()->ref<hx::Image>());
    // The page stretches over the whole panel, so offsets of its rows count from the panel's
    // centre. No page is hidden here.
    GameObject* page = AddUi(e, panel, "Page " + name, kStretch, {}, {});
    options->pages.push_back(page->ref());
  }

  // Rows, top down, in one column or two: the value on the left, its keys on the right.
  int onPage[kOptionPageCount] = {};
  const auto rows = OptionRows();
  // The index i is both the place in the values list and the arg of the row's keys, so values[i]
  // and rows[i] stay paired even if rows of different pages are mixed in the table.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const OptionRow& r = rows[static_cast<std::size_t>(i)];
    GameObject* page = options->pages[static_cast<std::size_t>(r.page)].get();
    // Counts the rows per page. The page number indexes two arrays unchecked, so it has to lie
    // between 0 and kOptionPageCount - 1.
    const int n = onPage[r.page]++;
    const float x = n < kRowsAColumn ? -290.0f : 290.0f;
    // Well below the tabs, so a step along them from the keys or the pad stays on them.
    const float y = 125.0f - kRowHeight * static_cast<float>(n % kRowsAColumn);
    const std::string key(r.key);
    options->values.push_back(AddLabel(e, page,
                                       {.name = "Value " + key,
                                        .offset = {x - 80, y},
                                        .size = {400, kRowHeight - 4},
                                        .fontSize = 22,
                                        .align = hx::Text::Align::Left})
                                  ->ref<hx::Text>());
    // There is no default case: a new option kind would get its value label but no key until it is
    // added here.
    switch (r.kind) {
      case OptionKind::Choice:
      case OptionKind::Size:
        AddButton(e, page, options,
                  {.name = "Less " + key, .offset = {x + 160, y}, .caption = "<", .action = "Less", .arg = i}, kSmall);
        AddButton(e, page, options,
                  {.name = "More " + key, .offset = {x + 225, y}, .caption = ">", .action = "More", .arg = i}, kSmall);
        break;
      case OptionKind::Toggle:
      case OptionKind::Ads:
        // A single key that sends "More", the same action as the ">" key, so these kinds have no
        // way to step back. Its 122 width covers the same span as the two narrow keys above, about
        // x + 131 to x + 253.
        AddButton(e, page, options,
                  {.name = "Switch " + key,
                   .offset = {x + 192, y},
                   .size = {122, 40},
                   .caption = "Switch",
                   .action = "More",
                   .arg = i},
                  kSmall);
        break;
      case OptionKind::Key:
      case OptionKind::KeyList:
        AddButton(e, page, options,
                  {.name = "Rebind " + key,
                   .offset = {x + 192, y},
                   .size = {122, 40},
                   .caption = "Change",
                   .action = "Rebind",
                   .arg = i},
                  kSmall);
        break;
    }
  }
  // The game page's last row: the progress, reset only through a question naming what is lost.
  constexpr int kGamePage = kOptionPageCount - 1;
  GameObject* game = options->pages[kGamePage].get();
  // Placed from the final row count: after five rows it is at 125 - 210 = -85. It does not wrap to
  // the second column, so the page's rows must leave room in the first.
  const float resetY = 125.0f - kRowHeight * static_cast<float>(onPage[kGamePage]);
  AddLabel(e, game,
           {.name = "Progress",
            .offset = {-370, resetY},
            .size = {400, kRowHeight - 4},
            .text = "Saved progress",
            .fontSize = 22,
            .align = hx::Text::Align::Left});
  AddButton(e, game, options,
            {.name = "AskReset", .offset = {-98, resetY}, .size = {122, 40}, .caption = "Reset", .action = "AskReset"},
            kSmall);
  // A child of the panel, not of the game page, and added after the tabs and pages so that it is
  // drawn over them.
  GameObject* confirm =
      AddPanel(e, panel,
               {.name = "ConfirmReset", .offset = {0, -10}, .size = {960, 300}, .color = kConfirm, .skin = kSkinPanel});
  AddLabel(e, confirm,
           {.name = "Question",
            .offset = {0, 50},
            .size = {900, 150},
            .text = OptionsScreen::kResetQuestion,
            .fontSize = 24});
  AddButton(e, confirm, options,
            {.name = "ResetProgress",
             .offset = {-140, -95},
             .size = {220, 56},
             .caption = "Reset",
             .action = "ResetProgress"},
            kTab);
  AddButton(
      e, confirm, options,
      {.name = "KeepProgress", .offset = {140, -95}, .size = {220, 56}, .caption = "Keep", .action = "KeepProgress"},
      kTab);
  confirm->SetActive(false);
  options->confirmReset = confirm->ref();

  options->status = AddLabel(e, panel,
                             {.name = "Status",
                              .anchor = kBottom,
                              .offset = {0, 95},
                              .size = {1100, 40},
                              .fontSize = 22,
                              .color = Color{0.95f, 0.85f, 0.5f, 1}})
                        ->ref<hx::Text>();
  AddButton(
      e, panel, options,
      {.name = "Close", .anchor = kBottom, .offset = {0, 40}, .size = {240, 56}, .caption = "BACK", .action = "Close"},
      kTab);
  options->screen = root->ref();
  // Closed only after all the children are built and the references to them are stored.
  root->SetActive(false);
  return options;
}

}  // namespace heliops
