/* The units of the municipal tax system offered by the establishment import.
   Each workstation's connection keeps its own list: the list is filled when
   the import window opens and emptied when it closes. */

CREATE GLOBAL TEMPORARY TABLE TIMPESTAB (
  CODIGO  INTEGER NOT NULL,
  NOME    VARCHAR(150)
) ON COMMIT PRESERVE ROWS^
