/*
 * Checks that the cost of a frame follows what changes on screen and not how much is there.
 * Populate fills a canvas with images and texts, and SecondsToChange times frames that each change
 * one text, among few graphics and among many. In between, still frames must neither allocate nor
 * rebuild, and the draw calls must stay few. The last part repeats the change while the glyph
 * atlas is overfull.
 */
#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/core/text.h"
#include "engine/ui/canvas/canvas_walk.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"

namespace Bench {
namespace {

using namespace Engine;

void Frame() { FrameLoop::Step(1.0 / 60); }

// Half images and then half texts. Gives the last text.
Ref<Text> Populate(SceneObject& root, int graphics) {
  root.AddComponent<Canvas>();
  Ref<Text> text;
  for (int i = 0; i < graphics; ++i) {
    const auto object = SceneObject::New("Graphic", &root.GetTransform());
    // All the images come before all the texts, which is what lets the whole canvas be drawn in
    // two calls.
    if (i < graphics / 2) {
      object->AddComponent<Image>();
    } else {
      text = object->AddComponent<Text>();
      text->SetText(fmt::format("Item {}", i));
    }
    // A grid of twenty to a row, 40 units apart. Graphic 37 is in column 17 of row 1, at (280,
    // -960).
    UIRect::Of(*object).SetAnchoredPosition({i % 20 * 40 - 400, i / 20 * 40 - 1000});
  }
  // Lets the first layout and drawing of the new graphics pass before anything is timed.
  Frame();
  Frame();
  return text;
}

double SecondsToChange(Text& text) {
  int count = 0;
  return SecondsPerCall([&] {
    // The two texts alternate, so each call brings a real change, and they share their length and
    // letters, so the work stays even.
    text.SetText(++count % 2 ? "Score 12" : "Score 21");
    Frame();
  });
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder&) {
  const auto few = SceneObject::New("Few");
  const double amongFew = SecondsToChange(*Populate(*few, 10));
  // Removed so that the frames timed later hold only the large canvas.
  few->Destroy();
  const auto many = SceneObject::New("Many");
  const auto text = Populate(*many, 1000);

  // The counters only run up, so the number for one stretch is the difference between two
  // readings.
  const auto rebuilds = [] { return Graphic::RebuildCount() + Layout::RebuildCount(); };
  const std::size_t before = rebuilds();
  ReportAtMost("still frame of 1,000 graphics", CountAllocations(Frame), 0, " allocations");
  ReportAtMost("still frame of 1,000 graphics", rebuilds() - before, 0, " rebuilds");
  const double amongMany = SecondsToChange(*text);
  ReportAtMost("frame that changes one text among 1,000 graphics / among 10", amongMany / amongFew,
               2);

  DrawList list;
  // The first listing fills the list, and the later ones reuse its memory.
  DrawCanvases(list);
  ReportAtMost("500 images and then 500 texts", list.Calls().size(), 2, " draw calls");
  ReportAtMost("listing their draw calls again", CountAllocations([&] { DrawCanvases(list); }), 0,
               " allocations");
  ReportAtMost("listing their draw calls again", SecondsPerCall([&] { DrawCanvases(list); }) * 1000,
               1, " ms");

  // More glyphs than the largest atlas holds, 2,040 letters at the largest size, in a text that is
  // laid out first, so that the changing text finds no room.
  std::string letters = "<size=200>";
  // The letters are all different, so each needs a glyph of its own.
  for (char32_t letter = U'\u4e00'; letter < U'\u4e00' + 2040; ++letter) {
    AppendCharacter(letters, letter);
  }
  const auto crowd = SceneObject::New("Crowd", &many->GetTransform());
  crowd->GetTransform().SetAsFirstSibling();
  crowd->AddComponent<Text>()->SetText(letters);
  Frame();
  // Held against amongMany, which changed the same text, so that the ratio shows the effect of the
  // overflow.
  ReportAtMost("frame that changes one text when glyphs overflow the atlas / when not",
               SecondsToChange(*text) / amongMany, 2);
}

}  // namespace Bench
