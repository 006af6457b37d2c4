#pragma once

// Installs the link as the player state's way to the game server: its login and its client-data
// synchronisation go out as messages 1001 and 1621. Run once at start-up, before the first login.
namespace PlayerLink {
void install();
}
