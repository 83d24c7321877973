-- Detached Ed25519 signature (base64) of the executable stored in CONFIG,
-- made by the uploader over the compressed stream; checked by the
-- self-update against the installation's public key.

ALTER TABLE CONFIG ADD EXECUTAVEL_ASSINATURA VARCHAR(128)^
