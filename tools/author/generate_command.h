#pragma once
// `wirefield-author generate`: draws maps from the daily family, keeps those that pass the checks and
// writes them; with --seeds, rates a run of seeds and says how many were kept and how long each took.
namespace author {

/// `args` are the words after "generate"; `contentDir` the default content folder. The exit code.
int RunGenerate(int argc, const char* const* args, const char* contentDir);

}  // namespace author
