#pragma once

#include "model/tags.h"

#include <QString>
#include <vector>

// The markup of the tag cloud and of the suggestions under the tag field, composed from the
// model's tag list.

// The cloud's markup line of one tag; the name is escaped for the markup, so the anchor
// reports the name itself when clicked. The active tag (compared exactly) is red; with
// ShowCount the count follows in brackets.
QString TagCloudLine(const TTag& Tag, const QString& ActiveTag, bool ShowCount);
// The whole cloud: one line per tag, in order, joined as the markup label joins its lines.
QString ComposeTagCloud(const std::vector<TTag>& Tags, const QString& ActiveTag, bool ShowCount);

// The most characters of tag names one list of suggestions holds.
constexpr int SuggestionsBudget = 100;
// The suggestions for the tag being typed: empty for an empty or already known tag;
// otherwise Prefix and an anchor per tag whose folded name contains the folded NewTag, in
// order, until the names taken would exceed the budget; empty when none was taken.
QString ComposeSuggestions(const std::vector<TTag>& Tags, const QString& NewTag,
                           const QString& Prefix);

// The suggestion markup shown under the tag field while NewTag is typed: the tags icon and
// the localised "Suggestions" before the anchors.
QString TagSuggestions(const TTags& Tags, const QString& NewTag);
