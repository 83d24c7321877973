/*
 * Asks for a place and prints the exam authorization of one booking. The opener fills the place
 * list and the public fields, then calls Mostra, which blocks until the dialog closes. The print
 * button completes SqlItens with the place and the order, reads the patient, the guidance of the
 * types and the items, and copies them into a TQRMarcExames for the preview. The dialog is
 * accepted after the preview and stays open when the statement finds no items.
 */
#include "UMarcacaoImpressao.h"

#include "Db.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UQRMarcExames.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmMarcacaoImpressao::TfrmMarcacaoImpressao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMarcacaoImpressao"));
    setWindowTitle(QStringLiteral("Impressão Autorização"));
    cboLocal = componente<QComboBox>(this, "cboLocal");
    cboLocal->setEditable(false);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(rotulo(QStringLiteral("Selecione um local:"), cboLocal, this));
    l->addWidget(cboLocal);
    l->addLayout(linhaDeBotoes({btnImprimir, btnCancelar}));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmMarcacaoImpressao::btnImprimirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmMarcacaoImpressao::Mostra()
{
    if (AoExibir) {
        // Queued before exec() because exec() blocks: the zero timer fires once its event loop
        // runs. If the hook leaves the dialog open, the reject ends exec(), so a test can't hang.
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    return exec();
}

void TfrmMarcacaoImpressao::btnImprimirClick()
{
    DbConnection& con = dmConexao->SQLConexao;
    QString sql = SqlItens;
    QVariantList p = ParametrosItens;
    if (cboLocal->currentText() != QLatin1String("Todos")) {
        // Text is appended to SqlItens, so that statement must already have its where clause, use
        // the aliases l and a, and end before any order by. The place is bound last because its
        // placeholder comes last.
        sql += QStringLiteral(" and l.NOME = ?");
        p << cboLocal->currentText();
    }
    sql += QStringLiteral(" order by a.HORA, a.CODIGO");
    TQRMarcExames rel;
    const auto pac = con.select(
        QStringLiteral("select p.NOME_PACIENTES, r.NOME_RUAS, p.NUME_PACIENTES, p.RGID_PACIENTES, p.CERTIDAO, p.SEXO_PACIENTES, "
                       "c.NOME_CIDADES, p.NASC_PACIENTES, p.NSUS from PACIENTES p left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                       "left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES where p.CODI_PACIENTES = ?"),
        {CodPaciente.toLongLong()});
    rel.Unidade = TextoUnidade;
    rel.CodPaciente = CodPaciente;
    if (!pac.isEmpty()) {
        const QVariantList& v = pac.front();
        rel.NomePaciente = v.value(0).toString();
        rel.Logradouro = v.value(1).toString();
        rel.Numero = v.value(2).toString();
        // A blank RG gives way to the birth certificate: RG "  " with CERTIDAO "123" prints "123".
        rel.RGCertidao = v.value(3).toString().trimmed().isEmpty() ? v.value(4).toString() : v.value(3).toString();
        rel.Sexo = v.value(5).toString() == QLatin1String("M") ? QStringLiteral("Masculino") : QStringLiteral("Feminino");
        rel.Municipio = v.value(6).toString();
        // The completed years of the patient.
        const QDate nasc = v.value(7).toDate();
        rel.Idade = nasc.isValid() ? QString::number(TFuncaoGeralDatas::Idade(nasc)) : QString();
        rel.CartaoSUS = v.value(8).toString();
    }
    // Without types the list would become "in ()", which is not valid SQL. Three types give "in
    // (?,?,?)" with three bound codes.
    if (!Tipos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < Tipos.size(); ++i) marcas << QStringLiteral("?");
        QVariantList tp;
        for (qint64 t : Tipos) tp << t;
        for (const QVariantList& o : con.select(QStringLiteral("select distinct cast(substring(ORIENTACOES from 1 for 200) as varchar(200)) "
                                                              "from TIPO_EXAME where COD in (")
                                                     + marcas.join(QLatin1Char(',')) + QStringLiteral(") and ORIENTACOES is not null"),
                                                 tp))
            if (!o.value(0).toString().trimmed().isEmpty()) rel.Orientacoes << o.value(0).toString();
    }
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    const auto itens = con.select(sql, p);
    if (itens.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        // Leaves without accept(), so the user can choose another place.
        return;
    }
    if (!itens.isEmpty()) {
        const QVariantList& i = itens.front();
        // The items are read by position, so the columns of SqlItens must keep the order of the
        // names given to fonte below: 4 is SOLICITACAO, 8 is VALOR, 10 is OBSV. An invalid or null
        // date prints as empty text.
        auto data = [](const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
        rel.Solicitacao = data(i.value(4));
        rel.Agendamento = data(i.value(5));
        rel.Medico = i.value(6).toString();
        rel.Consulta = data(i.value(7));
        rel.Usuario = i.value(9).toString();
        rel.Observacao = i.value(10).toString();
    }
    // A null price counts as 0. The title data come from the first item, but the total runs over
    // all of them.
    for (const QVariantList& i : itens) rel.Total += i.value(8).toDouble();
    rel.MostraTotal = TFuncaoConfig::LeConfigAux(QStringLiteral("Exame_CotaDiaria"), QStringLiteral("F")) == QLatin1String("S");
    TListReportSource fonte({QStringLiteral("CODIGO"), QStringLiteral("HORA"), QStringLiteral("NOME"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("SOLICITACAO"), QStringLiteral("DATA"), QStringLiteral("MEDICO"), QStringLiteral("DATACONSULTA"),
                             QStringLiteral("VALOR"), QStringLiteral("USUARIO"), QStringLiteral("OBSV")},
                            itens);
    // The preview is shown before this dialog goes (it is freed at once,
    // also when it was never shown), over the window that opened it.
    TReportOutput::PreviewModal(rel.Gera(fonte), parentWidget() ? parentWidget() : this);
    accept();
}
