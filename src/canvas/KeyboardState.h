#pragma once
// The modifier that no widget keeps a flag for: the canvas and the tools ask the application.

// The application's current keyboard modifiers hold Alt.
[[nodiscard]] bool isAltKeyPressed();
