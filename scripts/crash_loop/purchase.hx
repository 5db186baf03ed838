#! --scene storeScene2 --seed 5
# probe: StoreController2
# keys: cash tigerstat
# wins: tigerstat 1
# A purchase in the helicopter store: the Tiger for 35000.
set cash int 100000
set tigerstat int 0
frames 2
press "ChangeHeli Tiger"
press purchse
frames 2
