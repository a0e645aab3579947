#include "entry/screen_factory.h"

namespace vendora {

ScreenFactory &screenFactory()
{
    static ScreenFactory factory;
    return factory;
}

} // namespace vendora
