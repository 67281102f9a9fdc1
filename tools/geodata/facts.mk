# Facts, cities and zoom pictures; included by the geodata Makefile.
#   make facts         regenerate resources/geo from the tables and sources
#   make check-facts   check the committed resources/geo and run the tests
#   make zoom-preview  contact sheet build/geodata/zoom_contact.png
FACTS_DIR := $(patsubst %/,%,$(dir $(lastword $(MAKEFILE_LIST))))
FACTS_PYTHON ?= /usr/bin/python3

.PHONY: facts check-facts zoom-preview

facts:
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.build

check-facts:
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.check
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m unittest discover -t . -s facts -p 'test_*.py'
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m unittest discover -t . -s zoom -p 'test_*.py'

zoom-preview:
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.contact
