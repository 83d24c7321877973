-- Hospital admission authorisations are listed by period: their date is
-- searched on its own.
CREATE INDEX IDX_ENCAMI_MEDICO_DATA ON ENCAMI_MEDICO (DATA)^
