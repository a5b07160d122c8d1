#include <string>
#include <string_view>

#include "author/caption_measure.h"
#include "author/check_text.h"
#include "author/check_window.h"
#include "author/disc_elements.h"
#include "author/text.h"
#include "launcher/movie_buttons.h"
#include "platform/caption_fit.h"
#include "platform/spoken_text.h"
#include "resources/defaults.h"
#include "resources/form_design.h"

namespace author {

namespace {

// A caption as the viewer's window draws it, and the key it comes from.
struct Drawn {
  const recording::Element& element;
  const design::Font& font;
  std::string key;      // "[Movie] Name02"
  std::string boxName;  // "button", "[Cover] frame"
  int line = 0;
};

std::string Pixels(int count) {
  return Concat({std::to_string(count), count == 1 ? " pixel" : " pixels"});
}

void CheckCaption(const Drawn& drawn, CaptionMeasure& measure, CappedFindings& findings) {
  const recording::Element& element = drawn.element;
  // Both backends draw a caption across the element's whole box.
  const int room = element.box.width;
  if (element.caption.empty() || room <= 0 || element.box.height <= 0) return;
  const auto width = [&](const platform::Text& text) { return measure.Width(text, drawn.font); };
  const int whole = width(element.caption);
  if (whole <= room) return;
  findings.Add(
      "captions wider than their box", std::string(defaults::kConfigFile), drawn.line,
      Severity::Warning, [&] {
        const platform::Text shown = platform::FitCaption(element.caption, room, width);
        return Concat({drawn.key, " ", Quoted(element.caption), " is ", Pixels(whole - room),
                       " wider than its ", std::to_string(room), "-pixel ", drawn.boxName,
                       ": the viewer sees ", Quoted(platform::SpokenCaption(shown))});
      });
}

}  // namespace

void CheckCaptions(DiscRun& run, const SetupReads& reads, CaptionMeasure& measure,
                   CappedFindings& findings) {
  // The key that set the caption, else the one that sized its box.
  const auto lineOf = [&reads](std::string_view section, std::string_view key,
                               std::string_view sizeSection) {
    const int line = reads.LineOf(section, key);
    return line != 0 ? line : reads.LineOf(sizeSection, "Width");
  };
  const auto check = [&](const recording::Element& element, const design::Font& font,
                         std::string key, std::string boxName, int line) {
    if (!element.visible || element.destroyed) return;
    CheckCaption({element, font, std::move(key), std::move(boxName), line}, measure, findings);
  };
  // The shadow is the same text in a box as wide, one font size alike: the title speaks for both.
  check(run.platform.Get("lblTitle"), design::ElementNamed("lblTitle").font, "[Title] Text", "box",
        lineOf("Title", "Text", "Title"));
  for (const recording::Element* button : run.platform.MovieButtons()) {
    const std::string name = Concat({"Name", TwoDigits(button->tag + 1)});
    check(*button, design::kMainForm.font, Concat({"[Movie] ", name}), "button",
          lineOf("Movie", name, "Buttons"));
  }
  for (const auto& [section, element] :
       {std::pair{std::string_view("Filter"), std::string_view("btnFilterPack")},
        {std::string_view("Close"), std::string_view("btnClose")}}) {
    check(run.platform.Get(std::string(element)), design::ElementNamed(element).font,
          Concat({"[", section, "] Text"}), "button", lineOf(section, "Text", section));
  }
  // A frame without its picture shows the text in its panel.
  for (const FrameElement& frame : kFrameElements) {
    const recording::Element& panel = run.platform.Get(std::string(frame.panel));
    if (!run.platform.Get(std::string(frame.image)).picture.empty()) continue;
    check(panel, design::ElementNamed(frame.panel).font, "[Error] NoPicture",
          Concat({"[", frame.section, "] frame"}), lineOf("Error", "NoPicture", frame.section));
  }
}

}  // namespace author
