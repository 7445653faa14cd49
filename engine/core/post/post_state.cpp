#include "engine/core/post/post_state.h"

namespace {

PostFlow post;

}  // namespace

PostFlow& EnginePost() { return post; }
