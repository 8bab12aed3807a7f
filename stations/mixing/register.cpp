/*
 * Registers the mixing station's controller class by requesting its class info.
 */
#include "stations/mixing/register.h"

#include "stations/mixing/spoon.h"

namespace stations {

void RegisterMixingClasses() { mg::ClassInfoOf<Spoon>(); }

}  // namespace stations
