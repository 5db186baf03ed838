set cash int 5
frames 2
touch 0 10.5 -3
expect text "a \"b\"" x
seconds 0.5
