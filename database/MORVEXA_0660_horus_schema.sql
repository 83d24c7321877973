/* XML schema files of the HORUS services, stored by the schema loader
   (pivandel) so that every workstation writes them back beside itself */

CREATE TABLE HORUS_WS_SCHEMA (
  -- the file's name with its extension, without folder
  ID_HORUS_WS_SCHEMA  VARCHAR(40) NOT NULL,
  -- the file's content, byte for byte
  SCHEMA_ARQ          BLOB SUB_TYPE TEXT NOT NULL,
  -- date of the load
  DT_INS              DATE NOT NULL,
  CONSTRAINT PK_HORUS_WS_SCHEMA PRIMARY KEY (ID_HORUS_WS_SCHEMA)
)^
