#pragma once
// Scenes for looking at the models: every type and variant in rows on the
// field, or the saucer with its beam over the field.

#include <string>

namespace content {

/// `which`: "models" (everything), "models:0" .. "models:4" (one family close
/// up: small things, vehicles, buildings and nature, scenery sets, people), "saucer" or "road" (the
/// road strip shown and scrolling). Returns false for an unknown name.
bool BuildModelGallery(const std::string& which);

}  // namespace content
