/*
 * Copies a stored group sheet from memory in two stages. Prepara reads the source sheet and its
 * rows, gives each row a new code and fills the text shown, and it must return true before Mostra
 * opens the modal window. btnGravarClick then writes what Prepara kept, without reading the source
 * again, in one transaction. The code becomes available through m_gravado only after the commit,
 * so 0 tells the caller that nothing was stored.
 */
#include "UFAAGrupoClonar.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmFAAGrupoClonar);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

DbConnection& conexao() { return dmConexao->SQLConexao; }

} // namespace

TfrmFAAGrupoClonar::TfrmFAAGrupoClonar(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frmFAAGrupoClonar"));
    setWindowTitle(S("Clonagem de FAA"));
    memClonar = componente<QPlainTextEdit>(this, "memClonar");
    memClonar->setReadOnly(true);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(memClonar, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnGravar);
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmFAAGrupoClonar::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmFAAGrupoClonar::btnFecharClick);
}

bool TfrmFAAGrupoClonar::Prepara(qint64 origem)
{
    // The order of these eight columns matters: btnGravarClick appends them, as read, behind four
    // values of its own. A column added or moved here must be added or moved in that insert too.
    const auto folha = conexao().select(
        S("select UNID_COD, FUNC_COD, CBO_COD, PROCED_COD, CID10_COD, HORA, OBSV, DESCR from FAAGRUPO where COD = ?"), {origem});
    if (folha.isEmpty()) return false;
    m_folha = folha.first();
    // An increment of 0 reads the generator without advancing it, so this number is a forecast and
    // not a reservation. With the generator at 41 the window announces 42, but another station may
    // take 42 before the save.
    m_proposto = conexao().selectValue(S("select gen_id(GEN_FAAGRUPO, 0) + 1 from RDB$DATABASE")).toLongLong();
    m_pacientes.clear();
    const auto linhas = conexao().select(
        S("select f2.PAC_COD, f2.STATUS_COD, f2.OBSV, f2.PROCED_COD, f2.CID10_COD, f2.ID_SERVICO, f2.ID_CLASSIFICACAO "
          " from FAAGRUPO2 f2 inner join PACIENTES p on p.CODI_PACIENTES = f2.PAC_COD where f2.FAAGRUPO_COD = ? "
          " order by p.NOME_PACIENTES"),
        {origem});
    // Each row becomes its new code followed by the seven columns read. The codes are drawn now,
    // and generator values are not given back if the window is closed without saving.
    for (const auto& l : linhas)
        m_pacientes << (QVariantList{conexao().nextGeneratorValue(S("GEN_FAAGRUPO2"))} + l);
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    memClonar->setPlainText(S("Será criado a FAA ") + QString::number(m_proposto) + S(" a partir da ") + QString::number(origem)
                            + S("\nSerá gerada com a data de ") + TFuncaoGeral::FormataData(hoje) + S(",")
                            + S("\nMantendo todos os demais dados da ") + S("\nFAA Original. Inclusive os ")
                            + QString::number(m_pacientes.size()) + S(" Pacientes."));
    return true;
}

void TfrmFAAGrupoClonar::Mostra()
{
    if (AoExibir) {
        // A zero timer fires only once an event loop runs, here the one started by exec() below.
        // The hook therefore finds the window already open.
        QTimer::singleShot(0, this, [this] {
            // Works on a copy, so the hook may replace or clear AoExibir while it is running.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    btnFechar->setFocus();
    exec();
}

void TfrmFAAGrupoClonar::btnGravarClick()
{
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    const QVariant usuario = dmGeral->CodigoUsuario.toLongLong();
    try {
        auto tr = conexao().startTransaction();
        // The copy takes its code from the generator now; the sheet's rows follow it.
        const qint64 cod = tr->nextGeneratorValue(S("GEN_FAAGRUPO"));
        // Four values plus the eight of m_folha fill the twelve placeholders. COMP is the year and
        // month of the date: 15 March 2024 gives 202403.
        tr->execute(S("insert into FAAGRUPO (COD, DATA, COMP, USUARIO_COD, UNID_COD, FUNC_COD, CBO_COD, PROCED_COD, CID10_COD, "
                      " HORA, OBSV, DESCR) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{cod, hoje, hoje.toString(S("yyyyMM")), usuario} + m_folha);
        // Eight values from Prepara plus the new sheet's code and the user make ten. The sheet is
        // inserted first because these rows refer to it.
        for (const QVariantList& l : m_pacientes)
            tr->execute(S("insert into FAAGRUPO2 (COD, PAC_COD, STATUS_COD, OBSV, PROCED_COD, CID10_COD, ID_SERVICO, "
                          " ID_CLASSIFICACAO, FAAGRUPO_COD, USUARIO_COD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        l + QVariantList{cod, usuario});
        tr->commit();
        m_gravado = cod;
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro ao clonar a FAA"));
        accept();
        return;
    }
    TFuncaoGeral::Mensagem(m_gravado == m_proposto ? S("FAA clonada com sucesso")
                                                   : S("FAA clonada com sucesso com o número ") + QString::number(m_gravado)
                                                         + S(": o número ") + QString::number(m_proposto)
                                                         + S(" foi usado por outra estação."));
    accept();
}

void TfrmFAAGrupoClonar::btnFecharClick() { reject(); }
