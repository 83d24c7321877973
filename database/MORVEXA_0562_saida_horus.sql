/* Exit types: the HORUS identification of the kind of exit, sent with each
   exit item. */

ALTER TABLE TIPO_SAIDA_ESTOQUE ADD IDENTIFICACAO VARCHAR(20)^
