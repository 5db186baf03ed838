#! --scene storeScene2
# The store's way back is its drawn BACK button; the main menu draws none.
frames 2
expect gui "BACK"
gui BACK
until-scene mainmenu 2
frames 1
expect no-gui "BACK"
