# level1: the player's helicopter dies; the game-over dialog over the wreck.
seconds 2
damage Appache 100000
seconds 1.5
