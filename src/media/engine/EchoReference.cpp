#include "media/engine/EchoReference.h"

EchoReference *EchoReference::instance()
{
    static EchoReference reference;
    return &reference;
}
