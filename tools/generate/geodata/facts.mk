# Facts, cities and zoom pictures; included by the geodata Makefile (which
# defines DEPS).
#   make facts         regenerate resources/geo and resources/geo2026 (the
#                      1993 and 2026 editions) from the tables and sources
#   make check-facts   check the committed sets and run the tests
#   make zoom-preview  contact sheets build/geodata/zoom_contact.png and
#                      zoom_contact_2026.png
FACTS_DIR := $(patsubst %/,%,$(dir $(lastword $(MAKEFILE_LIST))))
FACTS_PYTHON ?= /usr/bin/python3

.PHONY: facts check-facts zoom-preview facts-debs

facts-debs:
	@$(DEPS)

facts: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.build

check-facts: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.check
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m unittest discover -t . -s facts -p 'test_*.py'
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m unittest discover -t . -s zoom -p 'test_*.py'

zoom-preview: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.contact 1993
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.contact 2026
