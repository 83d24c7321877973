/* Individual BPA: the links of a head are read by the head, the heads of
   the last days by their date. */

CREATE INDEX IDX_BPAINDIV2_BPAINDIV ON BPAINDIV2 (BPAINDIV)^

CREATE INDEX IDX_BPAINDIV1_DATA ON BPAINDIV1 (DATA)^
