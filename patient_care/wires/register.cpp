/*
 * Asks for the class info of both wire classes, which registers them.
 */
#include "patient_care/wires/register.h"

#include "patient_care/wires/wire_puzzle.h"

namespace patient_care {

void RegisterWireClasses() {
  mg::ClassInfoOf<WireDrag>();
  mg::ClassInfoOf<Wire_Tarvok>();
}

}  // namespace patient_care
