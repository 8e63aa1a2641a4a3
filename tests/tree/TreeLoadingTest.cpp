// The tree read from a stored form: names used by older forms are converted
// or dropped and never written again, and loading ends with one pass that
// applies what depends on other settings.

#include "cells/VuXCellStyle.h"
#include "header/VuXHeaderModel.h"
#include "platform/graphics/Font.h"
#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"
#include "header/VuXHeader.h"
#include "tree/VuXTree.h"

#include <gtest/gtest.h>

namespace {

// Writes a form the way an older version of the tree stored its settings.
class TOldTreeForm : public TComponent {
 public:
  TOldTreeForm() : TComponent(nullptr) {}
  bool ExpandOnDblClick = true;

 protected:
  void DefineProperties(TFiler* Filer) override {
    auto define = [&](const char* Name, std::function<void(TWriter&)> Write) {
      Filer->DefineProperty(QString::fromLatin1(Name), nullptr, std::move(Write), true);
    };
    define("RightAlignedTree", [](TWriter& W) { W.WriteBoolean(true); });
    define("ExpandOnDblClick", [this](TWriter& W) { W.WriteBoolean(ExpandOnDblClick); });
    define("ScrollTracking", [](TWriter& W) { W.WriteBoolean(true); });
    define("Action", [](TWriter& W) { W.WriteIdent("OpenAction"); });
    define("NoBlendSelected", [](TWriter& W) { W.WriteBoolean(true); });
    define("ScrollBackground", [](TWriter& W) { W.WriteBoolean(false); });
    define("TrackingCursor", [](TWriter& W) { W.WriteInteger(-21); });
  }
};

TEST(TreeLoading, OlderNamesAreConvertedOrDroppedAndNeverWritten) {
  TOldTreeForm old;
  TMemoryStream stored;
  WriteComponentToStream(stored, &old);

  TVuXTree tree(nullptr);
  tree.SetDblClickMode(dcmNone);
  stored.SetPosition(0);
  ReadComponentFromStream(stored, &tree);
  EXPECT_TRUE(tree.RightAlignedView());
  EXPECT_TRUE(tree.Header()->RightAlignedOrder()) << "the header takes the order when loading ends";
  EXPECT_EQ(tree.DblClickMode(), dcmExpand);
  EXPECT_TRUE(tree.HorzScrollTracking());
  EXPECT_TRUE(tree.VertScrollTracking());
  EXPECT_FALSE(tree.ComponentState().Contains(csLoading));

  // ExpandOnDblClick False leaves the mode as it was.
  old.ExpandOnDblClick = false;
  TMemoryStream again;
  WriteComponentToStream(again, &old);
  TVuXTree other(nullptr);
  other.SetDblClickMode(dcmEdit);
  again.SetPosition(0);
  ReadComponentFromStream(again, &other);
  EXPECT_EQ(other.DblClickMode(), dcmEdit);

  // Written back, the tree stores the new names only.
  TMemoryStream rewritten;
  WriteComponentToStream(rewritten, &tree);
  const QByteArray bytes(static_cast<const char*>(rewritten.Memory()), int(rewritten.Size()));
  // A stored name is its length in one byte, then its UTF-16 units; the
  // length keeps "ScrollTracking" from matching inside "HorzScrollTracking".
  auto contains = [&](const char* Name) {
    const QString name = QString::fromLatin1(Name);
    QByteArray stored(1, char(name.size()));
    stored += QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return bytes.contains(stored);
  };
  EXPECT_TRUE(contains("RightAlignedView"));
  EXPECT_TRUE(contains("VertScrollTracking"));
  for (const char* legacy : {"RightAlignedTree", "ExpandOnDblClick", "ScrollTracking",
                             "NoBlendSelected", "ScrollBackground", "TrackingCursor"})
    EXPECT_FALSE(contains(legacy)) << legacy;
}

// A stored tree read into a fresh one gives the same settings back.
TEST(TreeLoading, StoredSettingsReadBack) {
  TVuXTree source(nullptr);
  source.SetDblClickMode(dcmEdit);
  source.SetChangeDelay(120);
  source.SetMultiSelect(false);
  source.SetOwnerDrawByColumn(false);
  TMemoryStream stored;
  WriteComponentToStream(stored, &source);
  TVuXTree copy(nullptr);
  stored.SetPosition(0);
  ReadComponentFromStream(stored, &copy);
  EXPECT_EQ(copy.DblClickMode(), dcmEdit);
  EXPECT_EQ(copy.ChangeDelay(), 120);
  EXPECT_FALSE(copy.MultiSelect());
  EXPECT_FALSE(copy.OwnerDrawByColumn());
  EXPECT_FALSE(copy.RightAlignedView());
}

}  // namespace

namespace {

// After loading, a text colour that differs from the font's wins, and the
// tree's style takes the font.
TEST(TreeLoading, LoadingEndsWithTheFontInTheStyleAndTheTextColourInTheFont) {
  TVuXTree source(nullptr);
  TMemoryStream stored;
  WriteComponentToStream(stored, &source);
  TVuXTree tree(nullptr);
  tree.SetTextColor(clNavy);
  tree.Style()->SetFontSize(31);  // out of step with the font until loading ends
  stored.SetPosition(0);
  ReadComponentFromStream(stored, &tree);
  EXPECT_EQ(tree.Font()->Color(), clNavy);
  EXPECT_EQ(tree.Style()->FontSize(), tree.Font()->Size());
}

}  // namespace
