/*
 * Passes the button's own level index to the hunt manager, if there is one.
 */
#include "game/hunt/CurvedUIButton.h"

#include "game/hunt/InGameManager.h"

void CurvedUIButton::StartLevel() {
  if (InGameManager* manager = InGameManager::Instance()) manager->StartLevel(level);
}
