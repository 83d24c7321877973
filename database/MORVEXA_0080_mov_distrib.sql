-- The stock movement view joins its branches under one column type: the
-- dispensing branch reaches CODPECA as CAST(DISTRIB2.CODMED AS BIGINT), an
-- expression the plain index on CODMED cannot serve, so a later-movement
-- check read every dispensed item. This index matches the expression.

CREATE INDEX IX_DISTRIB2_CODMED_MOV ON DISTRIB2 COMPUTED BY (CAST(CODMED AS BIGINT))^
