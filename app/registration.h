// Makes every component class known to the registry, so scene files can name them.
#pragma once

namespace mg::app {

// Idempotent; call before reading any scene data.
void RegisterAllClasses();

}  // namespace mg::app
