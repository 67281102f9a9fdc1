# Facts, cities and zoom pictures; included by the geodata Makefile (which
# defines DEPS).
#   make facts         regenerate resources/geo and resources/geo2026 (the
#                      1993 and 2026 editions) from the tables and sources,
#                      then the labels
#   make labels        place every language's city labels (the names of
#                      po/<code>.po) and write resources/labels/
#   make check-facts   check the committed sets and labels, run the tests
#   make zoom-preview  contact sheets build/geodata/zoom_contact.png and
#                      zoom_contact_2026.png (LANGUAGE=<code>: with that
#                      language's labels, zoom_contact_<code>.png and
#                      zoom_contact_2026_<code>.png)
FACTS_DIR := $(patsubst %/,%,$(dir $(lastword $(MAKEFILE_LIST))))
FACTS_PYTHON ?= /usr/bin/python3

.PHONY: facts labels check-facts zoom-preview facts-debs

facts-debs:
	@$(DEPS)

facts: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.build
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.labels

labels: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.labels

check-facts: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.check
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.labels --check
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m unittest discover -t . -s facts -p 'test_*.py'
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m unittest discover -t . -s zoom -p 'test_*.py'

zoom-preview: facts-debs
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.contact 1993 $(LANGUAGE)
	cd $(FACTS_DIR) && $(FACTS_PYTHON) -m facts.contact 2026 $(LANGUAGE)
