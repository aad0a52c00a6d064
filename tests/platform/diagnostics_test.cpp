// The one path of every diagnostic: places lent by scope, collectors, and the two line forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"

namespace {

// Checks that messages sent through the kit's logging calls reach a collector with the right file,
// line and text, and that a diagnostic is written correctly in its two forms. The first two tests
// raise messages while a collector is alive, and Collected turns what it took into Seen values, so
// a whole sequence is compared at once, order included. Severity is dropped on the way; the
// formatting test, which builds its diagnostics by hand, covers it.
struct Seen {
    std::string file;
    int32_t line;
    std::string text;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Collected(kit::DiagnosticCollector& collector) {
    std::vector<Seen> seen;
    for (const kit::Diagnostic& d : collector.Take()) seen.push_back({d.file, d.line, d.text});
    return seen;
}

TEST(Diagnostics, APlaceIsLentToWhatHasNoneAndTheInnermostWins) {
    kit::DiagnosticCollector collector;
    kit::LogText("no place\n");  // a trailing line feed is not part of the text
    {
        const kit::DiagnosticPlace file("data/a.csv", 0);
        kit::LogFormat("whole file %d", 1);
        {
            const kit::DiagnosticPlace line(std::string("data/b.csv"), 7);
            kit::LogText("at a line");
            kit::ReportAt("data/own.csv", 3, "its own place");
        }
        kit::LogFormatAt(12, "the reader names line %d", 12);
    }
    // With both scopes closed there is no file, and the line goes with it: 0 is expected, not 5.
    kit::LogFormatAt(5, "no place to take the file from");
    const std::vector<Seen> expected = {
        {"", 0, "no place"},
        {"data/a.csv", 0, "whole file 1"},
        {"data/b.csv", 7, "at a line"},
        {"data/own.csv", 3, "its own place"},
        {"data/a.csv", 12, "the reader names line 12"},
        {"", 0, "no place to take the file from"},
    };
    EXPECT_EQ(Collected(collector), expected);
}

TEST(Diagnostics, CollectorsNestAndTheOuterCollectsAgainWhenTheInnerIsGone) {
    kit::DiagnosticCollector outer;
    kit::LogText("one");
    {
        kit::DiagnosticCollector inner;
        kit::LogText("two");
        EXPECT_EQ(Collected(inner), (std::vector<Seen>{{"", 0, "two"}}));
    }
    kit::LogText("three");
    EXPECT_EQ(Collected(outer), (std::vector<Seen>{{"", 0, "one"}, {"", 0, "three"}}));
}

TEST(Diagnostics, TheLogFormAndTheToolsForm) {
    struct Case {
        kit::Diagnostic d;
        const char* log;
        const char* tools;
    };
    const Case cases[] = {
        {{"data/effect/effect.csv", 12, kit::Severity::kError, "Illegal CSV definition(Line:12) : #imgDst"},
         "data/effect/effect.csv:12: Illegal CSV definition(Line:12) : #imgDst",
         "data/effect/effect.csv:12: error: Illegal CSV definition(Line:12) : #imgDst"},
        {{"playData.sav", 0, kit::Severity::kWarning, "old"}, "playData.sav: old", "playData.sav: warning: old"},
        {{"", 0, kit::Severity::kError, "ソフトが強制終了しました。"}, "ソフトが強制終了しました。",
         "error: ソフトが強制終了しました。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::FormatDiagnostic(c.d), c.log);
        EXPECT_EQ(kit::FormatWithSeverity(c.d), c.tools);
    }
}

}  // namespace
