#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"
