# The last mission flown forward and turning: terrain, town and sky all in view.
axis Vertical 1
axis Horizontal 0.4
seconds 4
