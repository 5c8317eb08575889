#pragma once
// Which pieces of the layouts that a set of views opens were seen shown. A piece is a text, a
// picture or a control of a layout file: each of its objects but the containers (a container or a
// clip), which draw nothing of their own. It is known by the layout's path and the path of names
// from the layout's root, "xml/screens/common/select_level.xml: page_panel_1/level_1_open/star_1";
// a name that several siblings share takes its place among them, "row[2]".
// A widget made from a layout carries the names of its objects, and its children are the widgets
// of the objects' children (code may add more beside them, or take some away), so the tree and
// the file are walked side by side to tell which piece a widget shows. Pieces are counted apart in
// each scope (an edition and a language): a layout shown in several must show each piece in
// every one of them.
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZEP/ui/BaseWidget.h"

namespace zeptest {

class CLayoutCoverage {
 public:
  // A piece no view is required to show, and why: it must be one that only code fills and that
  // no state of the game shows. The layout is a path of the resources folder (an edition's own
  // file by its own path); a piece ending in "*" stands for every piece whose path begins so.
  struct Exemption {
    const char* Layout;
    const char* Piece;
    const char* Reason;
  };

  explicit CLayoutCoverage(std::string resourcesFolder, std::vector<Exemption> exemptions)
      : Folder(std::move(resourcesFolder)), Exemptions(std::move(exemptions)) {}

  // The views of the scope are to show every piece of the layout (a path of the resources
  // folder, as the edition reads it). False when the file cannot be read.
  bool Expect(const std::string& scope, const std::string& layout);

  // The widgets seen shown in one view of the scope whose tree is under the root: each piece of
  // an expected layout whose widget is among them counts as seen.
  void NoteSeen(const std::string& scope, const ZEP::veldra::ui::CBaseWidget* root,
                const std::vector<const ZEP::veldra::ui::CBaseWidget*>& seen);

  // The layouts expected in a scope that no view noted opened, "scope: layout" each.
  std::vector<std::string> NeverOpened() const;

  // Every piece never seen, a line each: the piece, the scopes it was missed in and why (its
  // exemption's reason, or that no view shows it).
  std::vector<std::string> NeverSeen() const;
  // The pieces never seen that no exemption names, a fault each.
  std::vector<std::string> Faults() const;

  // The piece's exemption, or null.
  const Exemption* ExemptionOf(const std::string& layout, const std::string& piece) const;

 private:
  struct Piece {
    std::string Name;
    std::string Path;
    bool Counts = false;  // a text, a picture or a control
    std::vector<Piece> Children;
  };
  struct Layout {
    std::vector<Piece> Top;
    std::vector<std::string> TopNames;
  };

  const Layout* Read(const std::string& layout);
  // Whether the piece's widget, or a part it made of itself, is among those shown.
  static bool Drawn(const ZEP::veldra::ui::CBaseWidget* widget, const Piece& piece,
                    const std::unordered_set<const ZEP::veldra::ui::CBaseWidget*>& shown);
  // The widget in the tree made from the layout: the first, nearest the root, whose children
  // carry every one of its top-level names.
  static const ZEP::veldra::ui::CBaseWidget* MadeFrom(const ZEP::veldra::ui::CBaseWidget* tree, const Layout& layout);

  std::string Folder;
  std::vector<Exemption> Exemptions;
  std::map<std::string, Layout> Layouts;  // by path
  // By scope, then layout, then piece: whether it was seen.
  std::map<std::string, std::map<std::string, std::map<std::string, bool>>> Expected;
  std::map<std::string, std::map<std::string, bool>> Opened;  // by scope, then layout
};

}  // namespace zeptest
