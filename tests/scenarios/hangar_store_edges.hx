#! --scene storeScene2
# Exact prices, refused purchases, the announced model and the store's back key.
set cash int 35000
frames 2
press "ChangeHeli Tiger"
press purchse
expect text text "You dont have enough money"
expect store cash 35000
expect store tigerstat absent
set cash int 35001
press purchse
expect text text "You got a new helicopter"
expect store cash 1
press "ChangeHeli Chinook"
expect active CommingSoon
expect inactive purchse
expect text Price "Price: 200000$+"
expect text Life "Life = n/a"
call StoreController2 BuyHeli
expect text text "cant get this in beginner level"
seconds 3.1
expect text text ""
press ShowVideoDialog
key Escape
frames 2
expect inactive Videodialog
expect scene storeScene2
gui BACK
until-scene mainmenu 2
