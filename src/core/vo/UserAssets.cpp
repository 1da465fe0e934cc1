#include "core/vo/UserAssets.h"
