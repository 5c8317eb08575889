/*
 * Tracks, per scope, which pieces of layout files were seen drawn, and collects what one audit
 * view saw shown. Read parses a layout's XML once into a cached tree of pieces, each keyed by a
 * path that indexes shared sibling names. Expect registers each counting piece as unseen and the
 * layout as unopened. NoteSeen then finds the widget made from each expected layout, marks the
 * layout opened, and walks file and widget tree side by side to mark drawn pieces. NeverOpened,
 * NeverSeen and Faults report from those flags, with exemptions matched by exact path or by a
 * trailing-star prefix.
 */
#include "layout/LayoutCoverage.h"

#include "layout/LayoutAudit.h"
#include "layout/LayoutWidgets.h"

#include <algorithm>
#include <functional>
#include <pugixml.hpp>
#include <set>
#include <unordered_set>

using ZEP::veldra::ui::CBaseWidget;

namespace zeptest {

namespace {

// Object types that draw nothing of their own: what they hold is counted instead.
bool IsHolder(const std::string& type) { return type == "container" || type == "clip"; }

}  // namespace

// Layouts are cached by path, and the returned pointer stays valid because std::map nodes do not
// move when others are inserted.
const CLayoutCoverage::Layout* CLayoutCoverage::Read(const std::string& layout) {
  auto known = Layouts.find(layout);
  if (known != Layouts.end()) return &known->second;
  pugi::xml_document document;
  // An unreadable file is not cached, so each later call tries to load it again.
  if (!document.load_file((Folder + "/" + layout).c_str())) return nullptr;
  // The pieces under a node, each named by its path from the layout's root.
  std::function<std::vector<Piece>(pugi::xml_node, const std::string&)> children = [&](pugi::xml_node node,
                                                                                       const std::string& above) {
    // Names are counted first so that only shared names get an index: three "row" siblings become
    // row[0], row[1] and row[2], while a lone "title" stays title.
    std::map<std::string, int> shared;
    for (pugi::xml_node object : node.children("object")) ++shared[object.attribute("name").value()];
    std::map<std::string, int> taken;
    std::vector<Piece> pieces;
    for (pugi::xml_node object : node.children("object")) {
      Piece piece;
      piece.Name = object.attribute("name").value();
      const int place = taken[piece.Name]++;
      const std::string step = shared[piece.Name] > 1 ? piece.Name + "[" + std::to_string(place) + "]" : piece.Name;
      // At the root, above is empty, so top-level paths have no leading slash.
      piece.Path = above.empty() ? step : above + "/" + step;
      // Holders stay in the tree so their children get paths, but they are never expected
      // themselves.
      piece.Counts = !IsHolder(object.attribute("type").value());
      piece.Children = children(object, piece.Path);
      pieces.push_back(std::move(piece));
    }
    return pieces;
  };
  Layout read;
  read.Top = children(document.document_element(), "");
  // Unnamed top pieces are left out of TopNames, which is sorted here because MadeFrom tests it
  // with std::includes.
  for (const Piece& piece : read.Top)
    if (!piece.Name.empty()) read.TopNames.push_back(piece.Name);
  std::sort(read.TopNames.begin(), read.TopNames.end());
  return &Layouts.emplace(layout, std::move(read)).first->second;
}

bool CLayoutCoverage::Expect(const std::string& scope, const std::string& layout) {
  const Layout* read = Read(layout);
  if (read == nullptr) return false;
  // emplace keeps an existing entry, so expecting the same layout again does not reset an opened
  // layout or a seen piece.
  Opened[scope].emplace(layout, false);
  std::map<std::string, bool>& pieces = Expected[scope][layout];
  std::function<void(const std::vector<Piece>&)> add = [&](const std::vector<Piece>& list) {
    for (const Piece& piece : list) {
      if (piece.Counts) pieces.emplace(piece.Path, false);
      add(piece.Children);
    }
  };
  add(read->Top);
  return true;
}

const CBaseWidget* CLayoutCoverage::MadeFrom(const CBaseWidget* tree, const Layout& layout) {
  // A layout with no named top piece is never found, so its layout stays unopened and its pieces
  // unseen.
  if (layout.TopNames.empty()) return nullptr;
  // The search is breadth-first, level by level, so the matching widget nearest the root wins.
  std::vector<const CBaseWidget*> level{tree};
  while (!level.empty()) {
    std::vector<const CBaseWidget*> next;
    for (const CBaseWidget* widget : level) {
      std::vector<std::string> names;
      for (const CBaseWidget* child : widget->GetChildren()) {
        if (!child->GetName().empty()) names.push_back(child->GetName());
        next.push_back(child);
      }
      std::sort(names.begin(), names.end());
      // includes on sorted ranges counts duplicates: TopNames {a, a, b} needs two children named
      // a.
      if (std::includes(names.begin(), names.end(), layout.TopNames.begin(), layout.TopNames.end())) return widget;
    }
    level = std::move(next);
  }
  return nullptr;
}

bool CLayoutCoverage::Drawn(const CBaseWidget* widget, const Piece& piece,
                            const std::unordered_set<const CBaseWidget*>& shown) {
  if (shown.count(widget) != 0) return true;
  // The parts a widget makes of itself (the text of a field or of a link), which no object of
  // the layout names, draw it.
  std::set<std::string> named;
  // Children that the layout names are pieces of their own and are judged on their own in
  // NoteSeen, so they are skipped here.
  for (const Piece& child : piece.Children) named.insert(child.Name);
  std::vector<const CBaseWidget*> pending;
  for (const CBaseWidget* child : widget->GetChildren())
    if (named.count(child->GetName()) == 0) pending.push_back(child);
  // This is a depth-first search through the unnamed parts and all their descendants, and it stops
  // at the first shown one.
  while (!pending.empty()) {
    const CBaseWidget* part = pending.back();
    pending.pop_back();
    if (shown.count(part) != 0) return true;
    for (const CBaseWidget* child : part->GetChildren()) pending.push_back(child);
  }
  return false;
}

void CLayoutCoverage::NoteSeen(const std::string& scope, const CBaseWidget* root,
                               const std::vector<const CBaseWidget*>& seen) {
  auto expected = Expected.find(scope);
  // Nothing is noted for a scope that was never expected or for a null root.
  if (expected == Expected.end() || root == nullptr) return;
  const std::unordered_set<const CBaseWidget*> shown(seen.begin(), seen.end());
  for (auto& [path, pieces] : expected->second) {
    const Layout* layout = Read(path);
    const CBaseWidget* made = layout != nullptr ? MadeFrom(root, *layout) : nullptr;
    // If the layout's widget is not in this tree, the layout's Opened flag is left as it was.
    if (made == nullptr) continue;
    Opened[scope][path] = true;
    // Each piece is the widget of its name among its parent's children, the n-th of them for the
    // n-th object of a shared name.
    std::function<void(const std::vector<Piece>&, const CBaseWidget*)> walk = [&](const std::vector<Piece>& list,
                                                                                  const CBaseWidget* parent) {
      std::map<std::string, int> taken;
      for (const Piece& piece : list) {
        // place counts earlier pieces of the same name, so the second "row" piece (place 1) skips
        // the first widget named row and takes the next.
        const int place = taken[piece.Name]++;
        const CBaseWidget* widget = nullptr;
        int count = 0;
        for (const CBaseWidget* child : parent->GetChildren())
          if (child->GetName() == piece.Name && count++ == place) {
            widget = child;
            break;
          }
        // A piece whose widget is missing is skipped together with its whole subtree.
        if (widget == nullptr) continue;
        // Flags are only ever set to true, so a piece seen in any view of the scope stays seen.
        if (piece.Counts && Drawn(widget, piece, shown)) pieces[piece.Path] = true;
        walk(piece.Children, widget);
      }
    };
    walk(layout->Top, made);
  }
}

std::vector<std::string> CLayoutCoverage::NeverOpened() const {
  std::vector<std::string> lines;
  for (const auto& [scope, layouts] : Opened)
    for (const auto& [layout, opened] : layouts)
      if (!opened) lines.push_back(scope + ": " + layout);
  return lines;
}

const CLayoutCoverage::Exemption* CLayoutCoverage::ExemptionOf(const std::string& layout,
                                                               const std::string& piece) const {
  for (const Exemption& exemption : Exemptions) {
    if (layout != exemption.Layout) continue;
    const std::string pattern = exemption.Piece;
    if (!pattern.empty() && pattern.back() == '*'
            ? piece.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0
            : piece == pattern)
      return &exemption;
  }
  return nullptr;
}

std::vector<std::string> CLayoutCoverage::NeverSeen() const {
  // Each piece once, with the scopes it was missed in.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> missed;
  for (const auto& [scope, layouts] : Expected)
    for (const auto& [layout, pieces] : layouts)
      for (const auto& [piece, seen] : pieces)
        if (!seen) missed[{layout, piece}].push_back(scope);
  std::vector<std::string> lines;
  for (const auto& [where, scopes] : missed) {
    // A line reads, for example, "a.xml: p/q (en, fr): no view shows it".
    std::string line = where.first + ": " + where.second + " (";
    for (size_t k = 0; k < scopes.size(); ++k) line += (k == 0 ? "" : ", ") + scopes[k];
    const Exemption* exemption = ExemptionOf(where.first, where.second);
    line += "): " + std::string(exemption != nullptr ? exemption->Reason : "no view shows it");
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> CLayoutCoverage::Faults() const {
  std::vector<std::string> faults;
  // Unlike NeverSeen, this gives one fault for each scope a piece was missed in.
  for (const auto& [scope, layouts] : Expected)
    for (const auto& [layout, pieces] : layouts)
      for (const auto& [piece, seen] : pieces)
        if (!seen && ExemptionOf(layout, piece) == nullptr)
          faults.push_back(scope + ": " + Rule("SeenInSomeView").Name + ": " + layout + ": " + piece +
                           " is seen shown in no view");
  return faults;
}

// ---- what one view of the audit saw shown

void CLayoutAudit::NoteSeen() {
  // Seen is rebuilt from scratch for each view.
  Seen.clear();
  // The art is the ground the rules measure the subjects on, no subject: it is seen where it shows.
  std::vector<const CBaseWidget*> art{Root};
  while (!art.empty()) {
    const CBaseWidget* widget = art.back();
    art.pop_back();
    if (!Shows(widget)) continue;
    const bool scenery = std::find(Scenery.begin(), Scenery.end(), widget) != Scenery.end();
    // Only pictures that are scenery or art count here.
    if (IsPicture(widget) && (scenery || IsArt(widget))) Seen.push_back(widget);
    for (const CBaseWidget* child : widget->GetChildren()) art.push_back(child);
  }
  for (const Subject& subject : Subjects) {
    // A subject with empty ink counts as unseen, and so do its parts.
    if (subject.Ink.Empty()) continue;
    Seen.push_back(subject.Widget);
    if (subject.Type == Kind::Text) continue;
    // What a control or a picture draws inside itself, but the subjects of their own.
    std::vector<const CBaseWidget*> pending(subject.Widget->GetChildren().begin(), subject.Widget->GetChildren().end());
    while (!pending.empty()) {
      const CBaseWidget* part = pending.back();
      pending.pop_back();
      if (!part->IsVisible()) continue;
      // Parts that are subjects themselves are left to their own entry, and their descendants are
      // not walked from here.
      const bool own = std::any_of(Subjects.begin(), Subjects.end(), [&](const Subject& s) { return s.Widget == part; });
      if (own) continue;
      Seen.push_back(part);
      for (const CBaseWidget* child : part->GetChildren()) pending.push_back(child);
    }
  }
}

}  // namespace zeptest
