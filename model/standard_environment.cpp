/*
 * Members start in declaration order, so env binds to members already built.
 */
#include "model/standard_environment.h"

namespace zym {

StandardEnvironment::StandardEnvironment(uint32_t seed)
    : geometry(standardScreenGeometry()), templates(buildFigureTemplates()), random(seed)
{
}

}  // namespace zym
