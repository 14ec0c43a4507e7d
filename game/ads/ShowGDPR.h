#pragma once
// Resets the consent state and shows the consent form (as in the EEA) again and again while
// consent is still required: a tool scene's component for trying the consent flow. Errors go
// to the log and end it.
#include "engine/ads/ConsentForm.h"
#include "engine/core/Behaviour.h"

class ShowGDPR : public engine::Behaviour {
 public:
  void Start() override;

 private:
  void LoadForm();

  engine::ConsentFormPtr _consentForm;
};
