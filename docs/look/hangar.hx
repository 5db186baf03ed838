# The hangar's main menu, a few seconds in (showcase turning, ambient flights under way).
seconds 3
