#include "app/registration.h"

#include "frame/app_flow/register.h"
#include "frame/register.h"
#include "patient_care/register.h"
#include "patient_care/washing/register.h"
#include "platform/engine.h"

namespace mg::app {

void RegisterAllClasses() {
  static const bool done = [] {
    mg::RegisterPlatformClasses();
    RegisterFrameClasses();
    RegisterAppFlowClasses();
    RegisterPatientCareClasses();
    RegisterWashingClasses();
    // The cooking and station families add theirs here as they arrive.
    return true;
  }();
  (void)done;
}

}  // namespace mg::app
