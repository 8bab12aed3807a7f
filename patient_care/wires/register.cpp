#include "patient_care/wires/register.h"

#include "patient_care/wires/wire_puzzle.h"

void RegisterWireClasses() {
  mg::ClassInfoOf<WireDrag>();
  mg::ClassInfoOf<Wire_Tarvok>();
}
