# The commando menu at start.
seconds 2
