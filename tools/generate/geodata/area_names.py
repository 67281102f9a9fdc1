"""The program's 57 areas by name, in the order it loads them and its hit
test tries them: the 42 countries, then the 15 waters.  The map generator
draws them in this order and the facts tables follow it."""

COUNTRIES = [
    "Andorra", "Albania", "Austria", "Belarus", "Belgium",
    "Bosnia & Herzegovina", "Bulgaria", "Croatia", "Czech Republic",
    "Denmark", "Estonia", "Finland", "France", "Germany", "Greece",
    "Hungary", "Iceland", "Ireland", "Italy", "Latvia", "Liechtenstein",
    "Lithuania", "Luxembourg", "Macedonia", "Malta", "Moldova", "Monaco",
    "Norway", "Poland", "Portugal", "Romania", "Netherlands", "Russia",
    "San Marino", "Slovakia", "Slovenia", "Spain", "Sweden", "Switzerland",
    "Ukraine", "United Kingdom", "Yugoslavia",
]
WATERS = [
    "Black Sea", "Caspian Sea", "Adriatic Sea", "Aegean Sea", "Sea of Azov",
    "Bay of Biscay", "English Channel", "North Sea", "Mediterranean Sea",
    "White Sea", "Baltic Sea", "Barents Sea", "Norwegian Sea",
    "Atlantic Ocean", "Gulf of Bothnia",
]
