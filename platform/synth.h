// The game's own small synthesizer: named recipes rendered into mono samples, deterministic
// (a recipe, its tune and its length always give the same samples), soft and free of clicks (a
// one-shot fades in and out; a loop wraps round without a seam).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace mg::synth {

// "pop", "click", "chime", ..., "music".
std::span<const std::string_view> RecipeNames();
bool IsRecipeName(std::string_view name);

// The peak a rendered recipe reaches at level 1 (every recipe stays below it).
inline constexpr float kPeak = 0.9f;

// `seconds` of `recipe` (an unknown name renders nothing) at `rate` samples a second. A loop is
// exactly that period and wraps without a seam; a one-shot starts and ends at silence.
std::vector<float> Render(std::string_view recipe, const SoundTune& tune, double seconds, bool loop,
                          int rate);

}  // namespace mg::synth
