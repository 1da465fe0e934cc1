#include "core/framework/CommandDispatcher.h"
