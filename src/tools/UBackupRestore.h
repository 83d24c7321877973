// "Backup / Restore do Banco de Dados": the database backed up and restored
// by the server's gbak. The backup routine is also the main window's
// automatic backup at close, so it needs no window.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmBackupRestore : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBackupRestore(QWidget* parent = nullptr);

    QGroupBox* rgTipo;
    QButtonGroup* grupoTipo;
    QLineEdit *edtInic, *edtTermino, *edtFirebirdGBAK;
    QLabel *lblOrigem, *lblDestino;
    QLineEdit *edtOrigemServidor, *edtOrigemBase, *edtDestinoServidor, *edtDestinoBase;
    QToolButton *spbtnArquivoOrigem, *spbtnArquivoDestino;
    QPushButton *btnEfetuar, *btnFechar;

    void FormShow(QObject* Sender) override;
    void rgTipoClick();
    void btnEfetuarClick();
    void spbtnArquivoOrigemClick();
    void spbtnArquivoDestinoClick();
    void btnFecharClick();
    int TipoEscolhido() const;          // -1 none, 0 backup, 1 restore
    void EscolheTipo(int tipo);

    // Backup of the main connection's database into the folder; true when
    // gbak ended well and wrote the day's file (CONFIG.DTULTBACKUP set).
    static bool EfetuarBackup(const QString& caminhoFirebird, const QString& pastaDestino);
    static bool EfetuarRestore(const QString& caminhoFirebird, const QString& arquivoBackup, const QString& arquivoBanco);
    static QString CaminhoSemServidor(const QString& banco);

    static QString NomeArquivoBackup(const QDate& data);     // Morvexa_19Dez2026.fbk
    static QString ProgramaGbak(const QString& caminhoFirebird);
    // Keeps the newest `manter` backups named as ours in the folder.
    static void ApagaBackupsAntigos(const QString& pasta, int manter);
    // Runs gbak with the administrator login in its environment; the exit
    // status and what it printed come back.
    static bool ExecutaGbak(const QString& programa, const QStringList& argumentos, QString* saida);
};
