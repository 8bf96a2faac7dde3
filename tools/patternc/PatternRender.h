#pragma once
// Pictures of the patterns for review: a top view, one cell per node, a colour
// and a letter per object type. The farthest step is at the top, as in the text.

#include <string>
#include <vector>

#include "spawn/PatternDefs.h"
#include "spawn/PatternText.h"

namespace patternc {

/// Writes one PNG per pattern into `dir`; false (with the reason in `error`) on a write failure.
bool RenderPatterns(const PatternDefs::AllPatterns& data,
                    const std::vector<PatternText::SourcePattern>& sources, const std::string& dir,
                    std::string& error);

}  // namespace patternc
