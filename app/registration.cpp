/*
 * Registers the platform's classes, then those of the game modules, once per process.
 */
#include "app/registration.h"

#include "cooking/register.h"
#include "frame/register.h"
#include "patient_care/register.h"
#include "platform/engine.h"
#include "stations/register.h"

namespace mg::app {

void RegisterAllClasses() {
  // The local static's initialiser runs on the first call only, so later calls register nothing
  // twice.
  static const bool done = [] {
    mg::RegisterPlatformClasses();
    frame::RegisterFrameClasses();
    patient_care::RegisterPatientCareClasses();
    cooking::RegisterCookingClasses();
    stations::RegisterStationClasses();
    return true;
  }();
  (void)done;
}

}  // namespace mg::app
